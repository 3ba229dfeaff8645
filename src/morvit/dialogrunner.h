#pragma once

class QDialog;

namespace Morvit {

// Runs the product's modal dialogs. Tests put in their own to answer a dialog without
// blocking; the product's own runs exec().
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    virtual int Exec(QDialog &dialog) = 0; // QDialog::Accepted or Rejected
};

class ModalDialogRunner : public DialogRunner {
public:
    int Exec(QDialog &dialog) override;
};

} // namespace Morvit
