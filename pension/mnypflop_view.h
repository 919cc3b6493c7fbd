#pragma once
// `mnypflop`, the group dialog of the employees' fund return of 2006: the medium's place, what the
// medium holds (its control file and the employers on it), the return to be added, and the
// buttons "Floppy ellenőrzése", "...", "Adatszolgáltatás elkészítése", "Összesítőlap utólagos
// nyomtatása" and "Kilépés". It runs in the workspace of the return's window (mnypbev.h): the
// return is read from its work tables and the summary page written into its `mnyossz`.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "pension/fajlkeszlet.h"
#include "pension/mnypbev.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vexo::shell {
class Adathordozo;
}
namespace vexo::shell {
class FileDialog;
class FormRegistry;
class Prompter;
class Workspace;
}  // namespace vexo::shell

namespace vexo::pension {

class mnypflop_ablak : public QDialog {
public:
    struct Eszkozok {
        shell::Prompter& p;
        shell::FileDialog& fajlok;
        shell::Adathordozo& hordozo;
        Mnypbev::Nyomtato nyomtato;
        // The first removable volume: the medium at opening and where "..." starts (empty: no medium
        // yet, "..." starts in the home folder).
        std::filesystem::path kezdo;
        // Whether the employer is still in the client table, asked before the files are written.
        std::function<Status()> ugyfel{};
    };
    mnypflop_ablak(shell::Workspace& ws, Beadas b, Eszkozok e, QWidget* parent = nullptr);
    ~mnypflop_ablak() override;

    // The place of the medium (what "..." picked); the check is then enabled.
    void hely_be(const std::filesystem::path& hely);
    QPushButton* ellenorzes() const { return ellenorzes_; }
    QPushButton* tallozas() const { return tallozas_; }
    QPushButton* elkeszites() const { return elkeszites_; }
    QPushButton* utolagos() const { return utolagos_; }
    QPushButton* kilepes() const { return kilepes_; }
    QListWidget* munkaltatok() const { return lista_; }
    QLineEdit* mezo(const char* nev) const;

private:
    void ellenoriz();
    void hozzaad();
    void ujranyomtat();
    void lap_nyomtat(const std::vector<std::string>& lap);
    void mutat();

    shell::Workspace& ws_;
    Csoportos c_;
    Eszkozok e_;
    std::filesystem::path hely_;
    QLineEdit* hely_mezo_;
    QListWidget* lista_;
    QPushButton* ellenorzes_;
    QPushButton* tallozas_;
    QPushButton* elkeszites_;
    QPushButton* utolagos_;
    QPushButton* kilepes_;
};

void register_mnypflop(shell::FormRegistry& registry);

}  // namespace vexo::pension
