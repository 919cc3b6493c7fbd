#pragma once
// The window of the monthly declaration of 2014 (`1408m`): maximised, scrolling, without a close
// box; nine tabs built from the sheets' table (bev1408lapok.h), every field bound by the
// dictionary to its column in one of the three records; the buttons "Kilépés" (Esc: discard
// and close), "Feltölt", "Exportálás ABEV-be" and "Mentés + Kilépés" (Enter: store and close).
// A value written into a field runs the sheet's rules (differences, totals, dividend tax, the
// codes of sheet 1408-13); a refused code is told, put back and keeps the focus.
//
// Opened by name: from the month list in its workspace (its tables), or from the payroll month
// with (month, true, the paths and record numbers of alkalm, ber10 and berjov, the path of
// kiesoido, the employee's number), when the form opens its tables itself.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "shell/abevexport.h"
#include "shell/filedialog.h"
#include "shell/formregistry.h"
#include "taxforms/bev1408.h"
#include "taxforms/igazolas.h"
#include "taxforms/kotes_view.h"

class QPushButton;
class QScrollArea;
class QTabWidget;

namespace vexo::taxforms {

class Ablak1408 : public QDialog {
public:
    Ablak1408(std::unique_ptr<Urlap1408> model, shell::AbevBeallitas abev, QWidget* parent = nullptr,
              const std::filesystem::path& adatmappa = ".");
    ~Ablak1408() override;

    Urlap1408& model() { return *model_; }
    QWidget* control(std::string_view mezo, std::string_view oldal) const;
    QTabWidget* lapok() const { return lapok_; }
    QPushButton* kilepes() const { return kilepes_; }
    QPushButton* mentes() const { return mentes_; }
    QPushButton* feltolt_gomb() const { return feltolt_; }
    QPushButton* export_gomb() const { return export_; }
    void set_file_dialog(shell::FileDialog* d) { dialog_ = d; }

    void feltolt();
    void exportal();
    // "Mentés + Kilépés": stored and closed, or the failure told and the window kept.
    void ment_kilep();
    // Every control shows its record again.
    void frissit();
    // A value written by the user into a field: the checks and the sheet's rules.
    Status beir(const std::string& mezo, const Value& v, int tabla, int oszlop);

protected:
    void reject() override;  // "Kilépés"
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void epit(const std::filesystem::path& adatmappa);

    std::unique_ptr<Urlap1408> model_;
    shell::AbevBeallitas abev_;
    std::vector<std::shared_ptr<shell::ControlSource>> forrasok_;
    QScrollArea* scroll_ = nullptr;
    QTabWidget* lapok_ = nullptr;
    QPushButton *kilepes_ = nullptr, *mentes_ = nullptr, *feltolt_ = nullptr, *export_ = nullptr;
    shell::FileDialog* dialog_ = nullptr;
    std::unique_ptr<shell::FileDialog> sajat_dialog_;
    bool kilep_ = false;
};

// The screen of the sheets as the certificate frame describes screens.
Kepernyo kepernyo1408();

// Opens the declaration of the employee on which the workspace's `alkalm` stands, in tables the
// caller holds (the month list), and runs its window.
// `adatmappa` is the data folder (the year's figures, the launcher's settings, the name prefixes).
Value bev1408_futtat(shell::Workspace& ws, Tablak1408& tablak, int ho, bool berboljott, QWidget* parent = nullptr,
                     const std::filesystem::path& adatmappa = ".");

// Registers `1408m`.
void register_1408_forms(shell::FormRegistry& registry);

}  // namespace vexo::taxforms
