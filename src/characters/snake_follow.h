#pragma once
// A chain of body parts driven like a snake: the head (the first part) moves forward and
// turns with the axis "Horizontal"; every further part slides toward the part in front of it,
// the faster the farther it is (at most halfway a frame). Holding Q grows the chain by a part
// a frame at the tail; holding W doubles the speed. Nothing else in the game drives it.

#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class TemplateAsset;
class Transform;

class SnakeFollow : public Component {
public:
    std::vector<Ref<Transform>> bodyParts;  // the chain, head first (authored with the head)
    float minDistance = 0.25f;              // [m] spacing that scales the follow speed
    int beginSize = 0;                      // parts the chain has after it starts
    float speed = 0.2f;                     // [m/s] of the head, and the follow factor
    float rotationSpeed = 50;               // [deg/s] per unit of the horizontal axis
    AssetRef<TemplateAsset> bodyTemplate;   // the part added at the tail
    float dis = 0;                          // distance of the pair being moved [m]
    Ref<Transform> curBodyPart, PrevBodyPart;

    void OnStarted() override;
    void OnUpdate() override;

    // Adds a part at the tail, at the last part's pose, as a child of this object.
    void AddBodyPart();
    // Moves the head and lets every part follow the one in front of it.
    void Move();

    static void Describe(TypeBuilder<SnakeFollow>& t);

private:
    bool Headless();
    bool warned_ = false;
};

}  // namespace sw
