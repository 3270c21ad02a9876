#pragma once
// One stage of a running Hyper level: the same record as a stage of the main runner.

#include "level/stage.h"

namespace sw {

struct StageHyper : Stage {
    static void Describe(TypeBuilder<StageHyper>& t) { DescribeStageFields(t); }
};

}  // namespace sw
