#pragma once
// The save dialog and the folder choice behind an interface, so that the exports that ask for a
// file name or a folder run headless in tests. QtFileDialog shows the real dialogs;
// ScriptedFileDialog answers from a script and records what was asked.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vexo::shell {

// The dates of Qt's own file and folder dialogs ("Módosítva") as the program's locale writes
// them (Hungarian: "2026. 12. 29. 23:43"): the toolkit takes the system's locale there, which
// may be another, so every such dialog gets this as it shows, once installed for the application.
void file_dialog_dates_in_locale();

class FileDialog {
public:
    virtual ~FileDialog() = default;
    // Asks for the file to write: `prompt` labels the name field ("File neve:"), the name
    // is offered with the extension (without its dot) and the list shows files of that
    // extension. The chosen full path; nothing when the user cancels.
    virtual std::optional<std::string> save(std::string_view prompt, std::string_view default_name,
                                            std::string_view extension) = 0;
    // Asks for a folder: `title` is the dialog's caption, `start` the folder it opens in (when
    // empty, the dialog's own folder, else the current folder). The chosen folder's full path;
    // nothing when the user cancels. A dialog that cannot ask for folders cancels.
    virtual std::optional<std::string> folder(std::string_view title, std::string_view start = {}) {
        (void)title;
        (void)start;
        return std::nullopt;
    }
};

// Qt's save dialog over `parent`, opening in `folder` (the current folder when empty); it
// adds the extension to a name typed without one and asks before replacing a file.
class QtFileDialog : public FileDialog {
public:
    explicit QtFileDialog(QWidget* parent = nullptr, std::string folder = {}) : parent_(parent), folder_(std::move(folder)) {}
    std::optional<std::string> save(std::string_view prompt, std::string_view default_name,
                                    std::string_view extension) override;
    std::optional<std::string> folder(std::string_view title, std::string_view start = {}) override;

private:
    QWidget* parent_;
    std::string folder_;
};

// Answers from queues filled by a test (nothing for a cancel; an empty queue cancels) and
// records every question.
class ScriptedFileDialog : public FileDialog {
public:
    struct Asked {
        std::string prompt;
        std::string default_name;
        std::string extension;
    };
    std::deque<std::optional<std::string>> answers;
    std::vector<Asked> asked;
    // The folder choices: answered from `folders` (an empty queue cancels); each question is
    // recorded with its title (as `prompt`) and its start folder (as `default_name`).
    std::deque<std::optional<std::string>> folders;
    std::vector<Asked> asked_folders;

    std::optional<std::string> save(std::string_view prompt, std::string_view default_name,
                                    std::string_view extension) override;
    std::optional<std::string> folder(std::string_view title, std::string_view start = {}) override;
};

}  // namespace vexo::shell
