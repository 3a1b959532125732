/*
 * Moves the saved progress stage forward through a table of gross thresholds and turns it into a
 * percentage. Until load has filled the table, check changes nothing.
 */
#include "game/main/progress_stage.h"

#include "core/save_data.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "game/main/progress_table.h"

void ProgressStage::load() {
    const char* file = "progressBar/ProgressConst.csv";
    if (const auto text = kiln::Engine::get().files().getStringFromFile(file)) {
        thresholds = parseProgressTable(*text, file);
    }
}

void ProgressStage::check(double gross) const {
    int s = save::read(save::progressStage);
    // The stage is the index of the next threshold. With 100, 500 and 1000, a gross of 600 moves
    // stage 0 to 2; exactly 500 would stop at 1.
    while (s >= 0 && s < save::kProgressSteps && s < static_cast<int>(thresholds.size()) &&
           gross > thresholds[static_cast<std::size_t>(s)]) {
        ++s;
        save::write(save::progressStage, s);
        save::flush();
    }
}

double ProgressStage::percent() {
    return save::read(save::progressStage) / static_cast<double>(save::kProgressSteps) * 100;
}
