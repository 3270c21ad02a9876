#pragma once
// A marble spot: when created it draws one of its marble kinds, shows that kind's glow at
// itself and prepares the marble (inactive) where the marble template places it.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "core/world_enums.h"

namespace sw {

// One marble kind a picker may draw.
struct MarbleType {
    MarbleTypeName marbleTypeName = MarbleTypeName::StandartMarble;
    int weight = 0;
    static void Describe(TypeBuilder<MarbleType>& t);
};

class MarblePicker : public Component {
public:
    std::vector<MarbleType> marbleTypes;
    int index = 0;  // the entry drawn

    // Draws the kind, shows its glow and prepares its marble; nothing without kinds.
    void OnCreated() override;
    // Activates or deactivates the picker's own object.
    void ActivateDeactivate(bool tf);

    static void Describe(TypeBuilder<MarblePicker>& t);
};

}  // namespace sw
