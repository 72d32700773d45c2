// The game library's components register themselves from their own files.
