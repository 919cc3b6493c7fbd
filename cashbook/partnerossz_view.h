#pragma once
// The window of the per-partner summary (partnerossz.h): the mode, the sources, the period and
// "Rendezés" (default); the partner grid above (net sums above 1,000,000 in red) and the items
// of the partner in focus below (income in dark crimson, expense in dark blue); "Nyomtatás" opens
// the print window (nyomtato.h) with the two layouts and the export; in 2020 and 2021 the K102
// and KATA export buttons (kata.h), each enabled by a "Rendezés" of its mode. It sets no help
// topic of its own.

#include <QDialog>

#include "cashbook/kata.h"
#include "cashbook/partnerossz.h"
#include "shell/kimutatas_view.h"
#include "platform/report/print.h"
#include "shell/periods.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace vexo::shell {
class datumint;
}

namespace vexo::cashbook {

class partnerossz : public QDialog {
public:
    partnerossz(Partnerossz& model, int ev, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    QButtonGroup* mod() const { return mod_; }
    QCheckBox* konyvelesi() const { return konyvelesi_; }
    QCheckBox* kiegyenlitetlen() const { return kiegyenlitetlen_; }
    QCheckBox* csak_kata() const { return csak_kata_; }
    shell::datumint* idoszak() const { return idoszak_; }
    QPushButton* rendezes() const { return rendezes_; }
    QPushButton* nyomtatas() const { return nyomtatas_; }
    QPushButton* kilepes() const { return kilepes_; }
    QPushButton* k102() const { return k102_; }
    QPushButton* kata() const { return kata_; }
    shell::KimutatasRacs* partnerek() const { return partnerek_; }
    shell::KimutatasRacs* tetelek() const { return tetelek_; }

    void rendez();
    // The print window's work: a print of choice 0 (the summary) or 1 (the partner's items).
    Status nyomtat(int valasztas, const report::PrintJob& munka);
    void exportal(int valasztas);
    void k102_exportal();
    void kata_exportal();

    // Where the exports ask and write; the window's own dialogs unless a test sets them.
    std::function<KataKornyezet()> kornyezet;

protected:
    void changeEvent(QEvent* e) override;

private:
    void mod_valtott(int mod);
    // The rows as summed, handed with the exports' environment to `ir`.
    void kataba(const std::function<Status(const std::vector<PartnerSor>&, const KataKornyezet&)>& ir);
    void kovet(int sor);

    Partnerossz& m_;
    int ev_;
    shell::Period utolso_{};  // the period of the last "Rendezés"
    QButtonGroup* mod_;
    QCheckBox *konyvelesi_, *kiegyenlitetlen_, *csak_kata_;
    shell::datumint* idoszak_;
    QPushButton *rendezes_, *nyomtatas_, *kilepes_, *k102_ = nullptr, *kata_ = nullptr;
    shell::KimutatasRacs* partnerek_;
    shell::KimutatasRacs* tetelek_;
};

}  // namespace vexo::cashbook
