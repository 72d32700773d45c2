/*
 * Registers both references of a checkpoint so components can hold it as a field.
 */
#include "game/core/CheckpointOwner.h"

REGISTER_RECORD(CheckpointOwner) {
    r.Field("respawnPoint", &CheckpointOwner::respawnPoint);
    r.Field("cameraPosition", &CheckpointOwner::cameraPosition);
}
