#pragma once

#include <QString>

// The two questions of the bandwidth test that need the user: a file dialog and a warning box.
// Modal in the program (QtTesterPrompts); tests answer them without blocking.
class TesterPrompts {
public:
    virtual ~TesterPrompts() = default;
    // "Select a file": the chosen path, empty when cancelled.
    virtual QString selectFile() = 0;
    // "Performance Test": "The selected file does not exist."
    virtual void showFileMissing() = 0;
};

// The program's prompts: QFileDialog and QMessageBox, without a parent.
class QtTesterPrompts : public TesterPrompts {
public:
    QString selectFile() override;
    void showFileMissing() override;
};
