/*
 * Wipes the store first and stops if that fails; a failure on the host's side is only logged.
 */
#include "platform/save_wipe.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/store/store.h"
#include "framework/util_impl.h"

bool wipeSaveData() {
    if (!kiln::Engine::get().store().wipe()) {
        return false;
    }
    if (!nimbo::UtilImpl::resetsavedata()) {
        kiln::logLine("ネイティブエラー");
    }
    return true;
}
