#pragma once
// The scanner's questions in windows over the main window: "Select Source" to choose the scanner, and a
// progress dialog with a Cancel button while the picture is read.

#include "editor/view/PictureInsertion.h"

class CScannerQuestions : public IScannerQuestions {
public:
    // Installs the one instance for the running program.
    static void Install();

    int ChooseScanSource(const std::vector<scanning::ScanSource>& sources) override;
    std::unique_ptr<scanning::IScanProgress> MakeScanProgress() override;
};
