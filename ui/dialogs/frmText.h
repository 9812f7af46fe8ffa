#pragma once

#include "ui/main/DialogServices.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace text_form {
struct FormDefinition;
}

namespace ui {

// Error box position of an error that reaches the free text dialog's boundary.
constexpr int32_t PositionTextHandler = 1404;

// The free texts of one logger, in the fields "Form.txt" defines: made afresh
// for each showing, it reads the file and fills the fields from the record;
// Write has the work runner write the joined texts into the logger and keeps
// the dialog open. A missing, empty or bad file gives its message instead.
class frmText final : public QDialog {
public:
    frmText(int16_t index, DialogServices services);

    // True once the file gave a valid set of fields; otherwise there is nothing to show.
    bool FieldsLoaded() const { return FieldsLoaded_; }

private:
    void Form_Load();
    void BuildFields(const text_form::FormDefinition& form);
    void cmdWrite_Click();
    void WriteIntoLogger(const QString& joined);

    DialogServices services_;
    int16_t RecordIndex_;
    bool FieldsLoaded_ = false;

    std::vector<QLabel*> lblText;
    std::vector<QLineEdit*> txtText;
    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace ui
