/*
 * Registers the component as a UIImage with no further fields.
 */
#include "engine/canvas/InvertedMaskImage.h"

REGISTER_COMPONENT(InvertedMaskImage, UIImage) {}
