#include "core/ui/WidgetSeam.h"

#include "core/ui/FrmMensajes.h"
#include "core/ui/InputDlgs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace trv {

WidgetSeam::WidgetSeam() = default;

WidgetSeam::~WidgetSeam() { delete m_notice; }

namespace {

QMessageBox::Icon IconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Confirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::ButtonRole RoleOf(int result)
{
    switch (result) {
    case mrOk:
    case mrYes:
    case mrYesToAll:
    case mrAll: return QMessageBox::AcceptRole;
    case mrNo:
    case mrNoToAll: return QMessageBox::NoRole;
    case mrCancel:
    case mrAbort:
    case mrClose: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

} // namespace

int WidgetSeam::message(const MessageRequest& r)
{
    if (!r.keys.isEmpty())
        return EjecutaMensajeConTeclas(r);
    // A lone carriage return breaks the line as well.
    QString text = r.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(IconOf(r.kind), r.caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QList<QPair<QAbstractButton*, int>> buttons;
    bool escape = false;
    for (const MsgButton& b : r.buttons) {
        QPushButton* pb = box.addButton(b.caption, RoleOf(b.result));
        buttons.append({pb, b.result});
        if (b.result == r.defaultResult)
            box.setDefaultButton(pb);
        if (b.result == r.escapeResult) {
            box.setEscapeButton(pb);
            escape = true;
        }
    }
    if (buttons.isEmpty()) {
        buttons.append({box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), mrOk});
    } else if (!escape) {
        // Esc gives the request's escape result even when no button shows
        // it: left alone, the box would take a "No" button for Esc and go on.
        QPushButton* pb = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        pb->hide();
        box.setEscapeButton(pb);
        buttons.append({pb, r.escapeResult});
    }
    box.exec();
    for (const auto& [button, result] : buttons)
        if (box.clickedButton() == button)
            return result;
    return r.escapeResult;
}

std::optional<QString> WidgetSeam::askText(const TextRequest& r)
{
    if (r.multiline) {
        QString texto = r.value;
        if (PrendeFrmMemoDlg(r.caption, false, texto) != mrOk)
            return std::nullopt;
        return texto;
    }
    bool ok = false;
    const QString v = QInputDialog::getText(QApplication::activeWindow(), r.caption, r.prompt,
                                            r.masked ? QLineEdit::Password : QLineEdit::Normal, r.value, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<QString> WidgetSeam::openFileName(const FileDialogRequest& r)
{
    const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), r.caption, r.path, r.filter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> WidgetSeam::saveFileName(const FileDialogRequest& r)
{
    // The export screens append to an existing file on purpose: no overwrite question.
    const QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), r.caption, r.path, r.filter, nullptr,
                                                   QFileDialog::DontConfirmOverwrite);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> WidgetSeam::chooseFolder(const FileDialogRequest& r)
{
    const QString f = QFileDialog::getExistingDirectory(QApplication::activeWindow(), r.caption, r.path);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

bool WidgetSeam::openDocument(const QString& pathOrUrl)
{
    const QUrl url = QUrl::fromUserInput(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

void WidgetSeam::processNotice(const QString& caption, const QString& text)
{
    showProcessNotice(NoticeKind::Working, caption, text);
}

void WidgetSeam::showProcessNotice(NoticeKind kind, const QString& caption, const QString& text)
{
    delete m_notice;
    m_notice = nullptr;
    if (text.isEmpty())
        return;
    m_notice = MuestraMsgProcess(kind, caption, text);
}

} // namespace trv
