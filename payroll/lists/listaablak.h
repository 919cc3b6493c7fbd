#pragma once
// What the windows of the payroll lists share. Every list window (also those over models of
// their own: the meal vouchers, the transfers, the summaries): the month list, the "Törzsszám"
// filter, the print button whose right click exports, "Kijelöl" and "Töröl", the spreadsheet
// export of its rows, the look of a summary's total rows, the opening from the menu and the
// registration by name. The windows over the list model (berlista.h) besides: the grid of the
// tick, the name and the kind's amount columns; the two remarks of the configuration record,
// saved when left and when the window closes; a print with the month as the period.

#include <QDialog>
#include <QSize>
#include <functional>
#include <memory>
#include <string>

#include "payroll/lists/berlista.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

// ---- what every payroll list window shares, also those over models of their own ----

// The month list, January first; "Hónap kiválasztása" as its tip where `tipp`.
QComboBox* honap_lista(QWidget* parent, bool tipp = true);
// The "Törzsszám" filter box: upper case, at most 12 characters, bound to `szoveg`; at each
// change typed `szoveg` takes the text in upper case and `valtozott` runs.
shell::sajtextbox* torzsszam_szuro(QWidget* parent, std::string& szoveg, std::function<void()> valtozott);
// A "Kijelöl" or "Töröl" button: its caption and tip (nullptr: none).
struct JeloloGomb {
    const char* felirat;
    const char* tipp = nullptr;
};
// The list's print button, tipped "Bérlista nyomtatása"; a right click on it runs `excelbe`.
QPushButton* nyomtatas_gomb(QWidget* parent, const char* felirat, std::function<void()> excelbe);
// The window's "Kilépés" under the caption `felirat`, tipped "Vissza a főmenühöz": it closes the
// window as Esc does (the window's own reject), never taking Enter.
QPushButton* kilepo_gomb(QDialog* ablak, const char* felirat = "&Kilépés");
// The two buttons that tick (`mind(true)`) and untick (`mind(false)`) every row.
std::pair<QPushButton*, QPushButton*> jelolo_gombok(QWidget* parent, JeloloGomb kijelol, JeloloGomb torol,
                                                    std::function<void(bool)> mind);
// The rows handed to the spreadsheet export under the dated name "<elotag>yyyymmdd"; rows that
// could not be made are told.
void tablazatba(shell::Prompter& p, Result<table::Cursor> rows, std::string_view elotag, QWidget* parent);

// The total rows of a summary's grid (those `osszegsor` tells by row) in bold type of the font of
// `ablak`, on a light blue ground.
void osszegsorok_kiemel(shell::GridModel& sorok, const QWidget* ablak, std::function<bool(int)> osszegsor);

// Opens a list window from the menu, modally: the help topic `sugo` while it is open (0 keeps the
// one in force), 1 after it. `megnyit` opens the model and makes the window over it, telling
// through the prompter it is given; a model that cannot be opened is told and shows no window.
// The window is maximised where `maximalt`.
using Megnyito = std::function<Result<std::unique_ptr<QDialog>>(shell::Prompter&)>;
void menubol(int sugo, bool maximalt, QWidget* parent, const Megnyito& megnyit);
// Registers the window the menu opens by `nev`: `futtat` over the active window.
void add_window(shell::FormRegistry& registry, const std::string& nev, std::function<void(QWidget*)> futtat);

// ---- the windows over the list model ----

class ListaAblak : public QDialog {
public:
    Berlista& model() { return *model_; }
    QTableView* racs() const { return racs_; }
    QPushButton* kilepes() const { return kilepes_; }

protected:
    ListaAblak(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, Qt::WindowFlags f,
               QWidget* parent);

    // "Kijelöl" and "Töröl".
    std::pair<QPushButton*, QPushButton*> jelolo_gombok();
    // The remark ticks and boxes: [0] the list's (`bermegj1`), [1] the payslips' (`bermegj2`).
    void megjegyzesek(const char* lista, const char* tikett);
    // "Bérlista nyomtatás" (a right click calls excelbe) and "Kilépés".
    QPushButton* lista_gomb();
    void kilepes_gomb();
    virtual void excelbe() {}

    void mutat();
    void megjegyzes_ment();
    // Saves the remarks, sets the period to the month, prints and tells a failure.
    void nyomtat(const Berlista::Nyomtatas& ny);

    void closeEvent(QCloseEvent* e) override;

    // Opens the model of `fajta` and the window `keszit` makes, as menubol() does.
    using Keszito = std::function<std::unique_ptr<ListaAblak>(std::unique_ptr<Berlista>, shell::Prompter&,
                                                              Berlista::Nyomtato)>;
    static void futtat(Berlista::Fajta fajta, int sugo, bool maximalt, const Keszito& keszit, QWidget* parent);
    template <class Ablak>
    static void futtat(Berlista::Fajta fajta, int sugo, bool maximalt, QWidget* parent) {
        futtat(fajta, sugo, maximalt,
               [parent](std::unique_ptr<Berlista> m, shell::Prompter& p, Berlista::Nyomtato ny) {
                   return std::make_unique<Ablak>(std::move(m), p, std::move(ny), parent);
               },
               parent);
    }
    // The window top to bottom: `fent`, the grid, `kozep` (may be null), the buttons at the
    // left of `gombok` and "Kilépés" at its right; then the rows shown.
    void elrendez(QLayout* fent, QLayout* kozep, std::initializer_list<QWidget*> gombok, QSize meret);

    std::unique_ptr<Berlista> model_;
    shell::Prompter& p_;
    Berlista::Nyomtato nyomtato_;
    QTableView* racs_;
    shell::GridModel* sorok_;
    QCheckBox* megj_[2] = {nullptr, nullptr};
    QLineEdit* megjszoveg_[2] = {nullptr, nullptr};
    QPushButton* berlista_ = nullptr;
    QPushButton* kilepes_ = nullptr;
};

}  // namespace vexo::payroll::lists
