#pragma once
// The window of the simplified-employment certificate `alkmvigazol`, and the way the hub and
// `alkmvigval` open it: the day table made in a workspace over the caller's, erased on return.

#include <QDialog>

#include "benefits/casual/alkmvigazol.h"
#include "shell/ablakelemek.h"
#include "shell/formregistry.h"

namespace vexo::benefits::casual {

class alkmvigazol : public QDialog {
public:
    alkmvigazol(Alkmvigazol& model, shell::Workspace& ws, QWidget* parent = nullptr);

    // For tests.
    QTableWidget* racs() const { return racs_; }
    QLineEdit* cim() const { return cim_; }
    QLineEdit* kelt() const { return kelt_; }
    QButtonGroup* cimek() const { return cimek_; }
    QLineEdit* osszesito(int sor, int oszlop) const { return ossz_[size_t(sor * 3 + oszlop)]; }
    // "Nyomtatás" up to the layout: the layout chosen, "" when nothing is printed.
    std::string nyomtatas_elrendezes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mutat();
    void cella(QTableWidgetItem* it);
    void nyomtatas();
    void exportal();
    void nyomtatvany(bool mind);
    void csoportos();

    Alkmvigazol& m_;
    shell::Workspace& ws_;
    QTableWidget* racs_ = nullptr;
    QLineEdit *cim_ = nullptr, *kelt_ = nullptr;
    QButtonGroup* cimek_ = nullptr;
    std::array<QLineEdit*, 9> ossz_{};
    bool tolt_ = false, aktivalt_ = false;
};

// Makes `napilista` of the rows in a workspace over `ws` and opens `alkmvigazol` in it; with no
// row the user is told so. The table is erased when the certificate closes.
void igazolas_megnyit(shell::Workspace& ws, const std::vector<IgazolasSor>& sorok);

void register_certificate_forms(shell::FormRegistry& registry);

}  // namespace vexo::benefits::casual
