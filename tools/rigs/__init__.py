"""One module per actor; make_rigs.py writes them all."""
