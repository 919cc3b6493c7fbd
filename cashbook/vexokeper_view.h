#pragma once
// The window of the cash-book listing (`vexokeper`, "Pénztárkönyv"; the rules are vexokeper.h):
// the grid of the view's entries in the seventeen columns, "Új tétel", "Módosítás" (Enter),
// "Törlés" and "Kilépés" (Esc) along the bottom, the toolbar `tb1` at the left edge and its
// floating panels: the filter (F5), the search (F6), the sums (F7), the print panel (F8); F9
// exports, Ctrl+Home and Ctrl+End jump to the view's first and last entry. A right click in
// a memo cell offers the jumps and the search (`vexomenu`).
//
//     vexokeper::run(parent);   // the menu's "Pénztárkönyv" (Ctrl+P)

#include <QTabWidget>

#include "cashbook/vexokeper.h"
#include "shell/listakeret.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace vexo::shell {
class KodlistaModel;
}

namespace vexo::cashbook {

class kereso;
class szukito;
class nyomtato;
class Kiemelo;

// The sum panel (`statusz`, "Összesítés"): the current entry's details and running totals.
class statusz : public shell::ListaPanel {
public:
    statusz(shell::Listakeret* lista, std::function<void()> bezar);
    void mutat(const Statusz& s);
    QTabWidget* lapok() const { return lapok_; }
    // The value shown beside a label ("Eredmény:"); empty when there is none.
    QString ertek(const QString& felirat) const;

private:
    QTabWidget* lapok_;
    std::vector<std::pair<QString, QLabel*>> ertekek_;
};

class vexokeper : public shell::Listakeret {
public:
    vexokeper(Vexokeper& model, QWidget* parent = nullptr);
    ~vexokeper() override;
    // Opens the listing on the current company year and waits until it is left.
    static void run(QWidget* parent = nullptr);

    Vexokeper& model() { return model_; }
    QTableView* racs() const { return racs_; }
    QPushButton* uj_gomb() const { return uj_; }
    QPushButton* modositas_gomb() const { return modosit_; }
    QPushButton* torles_gomb() const { return torol_; }
    QPushButton* kilepes_gomb() const { return kilep_; }
    QAction* c_szukito() const { return c_szukito_; }
    QAction* c_kereso() const { return c_kereso_; }
    QAction* c_sum() const { return c_sum_; }
    QAction* c_print() const { return c_print_; }
    QAction* c_excelbe() const { return c_excelbe_; }
    kereso* kereso_panel() const { return kereso_; }
    szukito* szukito_panel() const { return szukito_; }
    statusz* statusz_panel() const { return statusz_; }
    nyomtato* nyomtato_panel() const { return nyomtato_; }
    QMenu* vexomenu() const { return menu_; }

    // The buttons' actions.
    void uj();
    void modosit();
    void torol();
    // The print panel's buttons.
    void nyomtat(int tol, int ig);
    void elonezet();
    void exportal();

private:
    void engedelyez();
    void ujra();
    void mutat_aktualis(int oszlop = -1);
    void lepett();
    void keres(const Keresett& k);
    void szukit(const Szukites& sz);
    // The print rows started for a print or a preview (nullptr, told, when they cannot be).
    Nyomtatosorok* sorok_kezd();
    // After the print: the bar, the list at the view's end, what went wrong told.
    void sorok_vege(const Status& st);
    void hiba(const Error& e);

    Vexokeper& model_;
    shell::KodlistaModel* sorok_;
    QTableView* racs_;
    Kiemelo* kiemelo_;
    QPushButton *uj_, *modosit_, *torol_, *kilep_;
    QAction *c_szukito_, *c_kereso_, *c_sum_, *c_print_, *c_excelbe_, *c_elso_, *c_utolso_;
    kereso* kereso_;
    szukito* szukito_;
    statusz* statusz_;
    nyomtato* nyomtato_;
    QMenu* menu_;
    bool lep_ = false;
};

}  // namespace vexo::cashbook
