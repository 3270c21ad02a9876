/*
 * Polls the reachability helper on each update and switches its own object off once that reports a
 * connection.
 */
#include "core/internet_check.h"

#include "core/utilitiess.h"
#include "platform/scene/object.h"

namespace sw {

void InternetCheck::OnUpdate() {
    if (Utilitiess::InternetStatus()) object().SetActive(false);
}

}  // namespace sw
