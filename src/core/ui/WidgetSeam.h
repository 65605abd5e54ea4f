#pragma once
// The seam as the user sees it: Qt dialogs and the desktop.
#include "core/seam/Seam.h"

#include <QPointer>
#include <QWidget>

namespace trv {

class WidgetSeam final : public ProcessSeam {
public:
    WidgetSeam();
    ~WidgetSeam() override;
    int message(const MessageRequest& request) override;
    std::optional<QString> askText(const TextRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const FileDialogRequest& request) override;
    bool openDocument(const QString& pathOrUrl) override;
    void processNotice(const QString& caption, const QString& text) override;
    void showProcessNotice(NoticeKind kind, const QString& caption, const QString& text) override;

private:
    QPointer<QWidget> m_notice;
};

} // namespace trv
