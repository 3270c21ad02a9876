/*
 * Maps each status to a static string that callers must not free; values outside the enum give
 * "?".
 */
#include "platform/audio/audio_types.h"

namespace sw {

const char* ToString(AudioStatus status) {
    switch (status) {
        case AudioStatus::Ok: return "ok";
        case AudioStatus::NotFound: return "not found";
        case AudioStatus::BadFormat: return "bad format";
        case AudioStatus::DeviceError: return "device error";
    }
    return "?";
}

}  // namespace sw
