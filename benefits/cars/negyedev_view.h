#pragma once
// What the windows of the quarterly company-car returns share (`0901` .. `1101`, `1201`): the
// quarter "Időszak:", lines 01-03 by month and for the quarter under the heads "1. hónap" ..
// "negyedév" (the month boxes of lines 01 and 02 editable, each change rerunning the sums), the
// export button and "Kilépés" (also Esc). A change of quarter computes it anew from the month
// records of the books; quarter I at the start. `N` is the quarter of the return (Negyedev,
// Negyedev09).

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benefits/cars/ca1201.h"
#include "shell/ablakelemek.h"

namespace vexo::benefits::cars {

template <class N>
class NegyedevAblak : public QDialog {
public:
    N& adatok() { return n_; }
    QComboBox* idoszak() const { return idoszak_; }
    QPushButton* export_gomb() const { return export_; }
    QPushButton* kilepes_gomb() const { return kilepes_; }
    // Computes the quarter anew (what was typed is lost).
    void szamol(int q);

protected:
    // `nev` the window's object name, `cim` its caption, `export_felirat` the export button's.
    NegyedevAblak(std::filesystem::path konyvek, std::filesystem::path adat, int ev, const std::string& nev,
                  const std::string& cim, const char* export_felirat, QWidget* parent);

    // The quarter of the month records.
    virtual N szamit(int q, const std::vector<HoAdat>& rekordok) const = 0;
    // The sums after a box of lines 01 or 02 changed.
    virtual void osszesit() = 0;
    // The export of the button, on the date `ma`.
    virtual void exportal(shell::FileDialog& dialog, Date ma) = 0;
    // Every box shows the quarter again.
    virtual void frissit();

    // A box over a value of the quarter, named `nev`; an editable (`szerk`) one reruns the sums
    // after a change where `osszeg`.
    shell::sajtextbox* doboz(const std::string& nev, std::function<Decimal&()> ertek, bool szerk, bool osszeg);
    // After the return's own rows (into `sorok_` below line 03, and into `oszlop_` below the lines):
    // the buttons, last in the tab order, and quarter I computed.
    void kesz();

    std::filesystem::path konyvek_, adat_;
    int ev_;
    N n_;
    QComboBox* idoszak_;
    QGridLayout* sorok_;   // the heads in row 0, lines 01-03 in rows 1-3
    QVBoxLayout* oszlop_;  // the quarter, the lines' grid, the return's own rows, the buttons
    const char* export_felirat_;
    QPushButton* export_ = nullptr;
    QPushButton* kilepes_ = nullptr;
    std::vector<std::shared_ptr<shell::ControlSource>> forrasok_;
};

}  // namespace vexo::benefits::cars
