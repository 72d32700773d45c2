#pragma once
#include "engine/scene/Engine.h"

class Body2D;
class UIFruit;

// The drag handle (this object) that follows the pointer, and the fruit body the bear
// walks to once the player has brought it near.
class DragObject : public SceneComponent {
public:
    COMPONENT_TYPE(DragObject)
    float moveSpeed = 0;
    bool following = false;
    bool dragging = false;
    Ref<SceneObject> anchor;
    Ref<SceneObject> bear;
    float distanceToFollow = 4;
    int raycastLayerMask = 0;
    Ref<UIFruit> uiFruit;
    Ref<Body2D> fruit;
    Ref<SceneObject> defaultPosition;

    void StartDragging();
    void ForceDrop();
    void Update() override;
    void Start() override;

private:
    // Moves the handle to where the pointer ray meets the drag surface; a miss leaves it.
    void FollowPointer();
    void RestFruit();
};
