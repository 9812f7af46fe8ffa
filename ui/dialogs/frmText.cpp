/*
 * Builds a dialog of captioned line edits from a form definition, fills them from one logger
 * record's ChargeText and has the work runner write the joined result into the logger. The
 * constructor makes the buttons, then Form_Load reads the definition and BuildFields creates the
 * fields; a definition with a problem shows a message and leaves FieldsLoaded_ false. On Write,
 * cmdWrite_Click joins the texts, turns away a result that is too long and passes on the rest to
 * WriteIntoLogger, which changes the record's text for the length of the modal run.
 */
#include "frmText.h"

#include "ChargeTextRules.h"
#include "FormTextFile.h"
#include "TextFieldsLayout.h"

#include "core/GlobalState.h"
#include "logger/LoggerReply.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FormFont.h"
#include "platform/widgets/NamedControl.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/WidgetGeometry.h"
#include "ui/works/WorkRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

using namespace Qt::StringLiterals;
using platform::MakeInFormFont;

namespace ui {
namespace {

constexpr int32_t kCancel = 116;
constexpr int32_t kBadLine = 357;
constexpr int32_t kEmptyFile = 358;
constexpr int32_t kMissingFile = 359;
constexpr int32_t kWrite = 360;
constexpr int32_t kTitle = 361;
constexpr int32_t kTextTooLong = 9185;
// A box without a title of its own carries the program's name.
const QString kProgramName = u"Morvale"_s;

// Typed or pasted, what a field cannot hold is left out and the rest kept.
class FieldTextValidator final : public QValidator {
public:
    using QValidator::QValidator;

    // Filters the input in place and accepts the result, so an edit is never refused as a whole.
    // The change is detected by length alone.
    State validate(QString& input, int& pos) const override {
        const QString kept = charge_text::FieldCharacters(input);
        if (kept.size() != input.size()) {
            // The cursor moves back by the number of characters dropped to its left: at 5 with two
            // of them dropped, it ends at 3. This must come before input is overwritten, as it
            // measures the original text.
            pos -= static_cast<int>(input.left(pos).size() -
                                    charge_text::FieldCharacters(input.left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }
};

void ShowFormProblem(const text_form::FormDefinition& form) {
    QString text;
    switch (form.Problem) {
    case text_form::FormProblem::Missing:
        text = LangText(kMissingFile);
        break;
    case text_form::FormProblem::Empty:
        text = LangText(kEmptyFile);
        break;
    case text_form::FormProblem::BadLine:
        text = LangText(kBadLine) + u' ' + QString::number(form.BadLine);
        break;
    case text_form::FormProblem::None:
        return;
    }
    platform::ShowMessageBox(text, platform::MsgBoxStyle::Critical, kProgramName);
}

LoggerRecord& RecordAt(int16_t index) {
    return modGlobal.Loggers.at(static_cast<size_t>(index));
}

// While the write runs the record's text carries the end mark; whatever
// happens, it is left holding the text without it.
class EndMarkDuringWrite {
public:
    // Keeps the index rather than a reference, so the record is looked up again when the run is
    // over. What the destructor puts back is the newly joined text, not the text the record held
    // before, even if the run throws.
    EndMarkDuringWrite(int16_t index, QString joined) : index_(index), joined_(std::move(joined)) {
        RecordAt(index_).ChargeText = joined_ + charge_text::EndMark;
    }
    ~EndMarkDuringWrite() { RecordAt(index_).ChargeText = joined_; }
    EndMarkDuringWrite(const EndMarkDuringWrite&) = delete;
    EndMarkDuringWrite& operator=(const EndMarkDuringWrite&) = delete;

private:
    int16_t index_;
    QString joined_;
};

} // namespace

frmText::frmText(int16_t index, DialogServices services)
    : services_(std::move(services)), RecordIndex_(index) {
    setObjectName(u"frmText"_s);
    setFont(platform::FormFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The buttons must exist before Form_Load, which captions them and, through BuildFields, puts
    // them at the end of the tab order.
    cmdWrite = MakeInFormFont<QPushButton>(this, u"cmdWrite"_s);
    cmdClose = MakeInFormFont<QPushButton>(this, u"cmdClose"_s);
    connect(cmdWrite, &QPushButton::clicked, this,
            [this] { Guarded(PositionTextHandler, [this] { cmdWrite_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
    // A record that comes from a source file can be looked at here but not written.
    cmdWrite->setEnabled(RecordAt(RecordIndex_).Source != RecordSource::SourceFile);
}

void frmText::Form_Load() {
    setWindowTitle(LangText(kTitle));
    const text_form::FormDefinition form = text_form::ReadForm(modGlobal.AppPath);
    if (form.Problem != text_form::FormProblem::None) {
        ShowFormProblem(form);
        return;
    }
    BuildFields(form);
    cmdWrite->setText(LangText(kWrite));
    cmdClose->setText(LangText(kCancel));
    cmdWrite->setDefault(true);
    FieldsLoaded_ = true;
    WidgetGeometry g(*this);
    text_layout::ArrangeTextFields(g, static_cast<int>(txtText.size()));
    // Fixes the size the dialog has at this point, so it has to follow the arranging of the
    // fields.
    setFixedSize(size());
}

// Needs at least one field: the focus goes to the first box and the tab chain starts from the last
// one. Labels, boxes and maxLengths grow together, so one index addresses the same field in all
// three.
void frmText::BuildFields(const text_form::FormDefinition& form) {
    std::vector<int32_t> maxLengths;
    QWidget* previous = nullptr;
    for (const text_form::FieldDefinition& field : form.Fields) {
        const int i = static_cast<int>(txtText.size());
        auto* label = MakeInFormFont<QLabel>(this, text_layout::LabelName(i));
        auto* box = MakeInFormFont<QLineEdit>(this, text_layout::BoxName(i));
        // A length of zero or less leaves the line edit's own default limit, but is still handed
        // to FieldTexts as it is.
        if (field.MaxLength > 0)
            box->setMaxLength(field.MaxLength);
        box->setValidator(new FieldTextValidator(box));
        label->setText(field.Caption);
        label->setBuddy(box);
        label->adjustSize();
        if (previous)
            setTabOrder(previous, box);
        previous = box;
        lblText.push_back(label);
        txtText.push_back(box);
        maxLengths.push_back(field.MaxLength);
    }
    setTabOrder(previous, cmdWrite);
    setTabOrder(cmdWrite, cmdClose);

    const std::vector<QString> texts = charge_text::FieldTexts(RecordAt(RecordIndex_).ChargeText, maxLengths);
    // FieldTexts must not return more texts than there are boxes, as the index is not checked.
    for (size_t j = 0; j < texts.size(); ++j)
        txtText[j]->setText(texts[j]);
    txtText.front()->setFocus();
}

void frmText::cmdWrite_Click() {
    std::vector<QString> texts;
    for (const QLineEdit* box : txtText)
        texts.push_back(box->text());
    const QString joined = charge_text::JoinedText(texts);
    // The length is measured without the end mark, which is added only in WriteIntoLogger. A text
    // of exactly LongestJoinedText passes.
    if (joined.size() > charge_text::LongestJoinedText) {
        platform::ShowMessageBox(
            LangText(kTextTooLong).arg(joined.size()).arg(charge_text::LongestJoinedText),
            platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
        return;
    }
    WriteIntoLogger(joined);
    if (services_.FillLoggerList)
        services_.FillLoggerList();
}

void frmText::WriteIntoLogger(const QString& joined) {
    // The object needs a name to live until ShowModal has returned; an unnamed temporary would
    // take the end mark off again before the write began.
    const EndMarkDuringWrite mark(RecordIndex_, joined);
    // The job, the action and the cleared option are all set before ShowModal, which starts the
    // run and returns when the runner closes.
    RecordAt(RecordIndex_).Job = LoggerJob::JobWriteText;
    WorkRunner& runner = *services_.Runner;
    runner.SetLoggerAction(LoggerActionCode::WriteText);
    runner.SetLoggerOption(QString());
    runner.ShowModal();
}

} // namespace ui
