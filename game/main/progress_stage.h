#pragma once

#include <vector>

// The progress bar's stage: it moves on, and is kept, as the gross passes
// each threshold of the table.
class ProgressStage {
public:
    // The table from the assets; a missing one leaves the stage where it is.
    void load();
    // Past every threshold the gross has passed, each stage kept as it is reached.
    void check(double gross) const;
    // How full the bar is, from the kept stage.
    static double percent();

private:
    std::vector<double> thresholds;
};
