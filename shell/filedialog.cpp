#include "shell/filedialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QIdentityProxyModel>

namespace vexo::shell {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

constexpr int kDateColumn = 3;  // the file system model's "Date Modified"

// The dialog's files with their dates written in the program's locale.
class DateProxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == kDateColumn)
            if (auto* fs = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(fs->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Gives each file dialog the proxy as the dialog shows.
class DialogDates : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            // Only the toolkit's own dialog (its views there): a native one writes its own dates.
            if (auto* d = qobject_cast<QFileDialog*>(o); d && !d->proxyModel() && d->findChild<QAbstractItemView*>())
                d->setProxyModel(new DateProxy(d));
        return false;
    }
};

}  // namespace

void file_dialog_dates_in_locale() {
    static DialogDates* d = nullptr;
    if (d || !qApp) return;
    d = new DialogDates(qApp);
    qApp->installEventFilter(d);
}

std::optional<std::string> QtFileDialog::save(std::string_view prompt, std::string_view default_name,
                                              std::string_view extension) {
    QFileDialog dlg(parent_, QStringLiteral("Mentés másként"), folder_.empty() ? QDir::currentPath() : q(folder_));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setLabelText(QFileDialog::FileName, q(prompt));
    dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Mentés"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Mégsem"));
    dlg.setNameFilter("*." + q(extension));
    dlg.setDefaultSuffix(q(extension));
    dlg.selectFile(q(default_name) + "." + q(extension));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().front().toStdString();
}

std::optional<std::string> QtFileDialog::folder(std::string_view title, std::string_view start) {
    const std::string kezdo = !start.empty() ? std::string(start) : folder_;
    QString d = QFileDialog::getExistingDirectory(parent_, q(title), kezdo.empty() ? QDir::currentPath() : q(kezdo));
    if (d.isEmpty()) return std::nullopt;
    return d.toStdString();
}

std::optional<std::string> ScriptedFileDialog::folder(std::string_view title, std::string_view start) {
    asked_folders.push_back({std::string(title), std::string(start), {}});
    if (folders.empty()) return std::nullopt;
    auto a = folders.front();
    folders.pop_front();
    return a;
}

std::optional<std::string> ScriptedFileDialog::save(std::string_view prompt, std::string_view default_name,
                                                    std::string_view extension) {
    asked.push_back({std::string(prompt), std::string(default_name), std::string(extension)});
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

}  // namespace vexo::shell
