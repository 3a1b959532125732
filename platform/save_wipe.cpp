/*
 * Wipes the store, then resets the host's side; a failure there is only logged.
 */
#include "platform/save_wipe.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/store/store.h"
#include "framework/util_impl.h"

void wipeSaveData() {
    kiln::Engine::get().store().wipe();
    if (!nimbo::UtilImpl::resetsavedata()) {
        kiln::logLine("ネイティブエラー");
    }
}
