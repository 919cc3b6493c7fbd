#pragma once
// The form of the generic register (the rules are in torzs.h): the heading, the search box
// and the list, the detail fields of the description on their tab pages, the buttons "Új
// tétel", "Módosítás", "Törlés", "Mentés", "Mégsem", "Kilépés" and the print button, and a
// status line. A register's form is its description plus, where it needs controls the
// description cannot give, a builder of its own:
//
//     TorzsNezet nezet;
//     nezet.epit = [](torzskez& f) {
//         f.racs(0)->addWidget(new QLabel("..."), 5, 0);          // the form's own control
//         f.hozzaad("afab_lista", my_combo);                        // enabled with the model's map
//     };
//     forms().add("rovatkez", [](const std::vector<Value>&) {
//         torzskez::run(rovatkez_leiras(), nezet, torzs_kornyezet());
//         return Value();
//     });
//
// Keys: Esc is "Mégsem" in the edit state and "Kilépés" in the browse state; Enter presses
// the default button ("Módosítás" browsing, "Mentés" editing) after the focused field's entry
// is taken. A right click on the print button exports, on "Új tétel" runs the hook of the
// description. The window's close box (where it has one) cancels an edit before it closes, or
// only cancels it (`bezaras_megsem`).

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "shell/torzs.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableView;
class QTabWidget;
class QToolButton;

namespace vexo::shell {

class KodkivKereso;
class KodlistaModel;
class torzskez;

// What a register's form adds to the frame.
struct TorzsNezet {
    // Builds the form's own controls after the frame laid out the described ones.
    std::function<void(torzskez&)> epit;
    // Runs after every redraw of the frame: the form's own controls follow the record and state.
    std::function<void(torzskez&)> frissites;
    int szelesseg = 760, magassag = 520;
    // The list opens at least wide enough for its columns of a width of their own (their sum,
    // the frame and the scroll bar), so that a form of many fields does not squeeze it.
    bool lista_oszlopszeles = false;
    // The register opens with a new record begun, as "Új tétel" begins it (kUjTetel).
    bool uj_tetellel = false;
};

// The environment of a register in the running program: the globals, message boxes over the
// active window, the data folder (the current folder), the save dialog, the report layouts.
TorzsKornyezet torzs_kornyezet();

class torzskez : public QDialog {
public:
    torzskez(Torzs& model, const TorzsNezet& nezet, QWidget* parent = nullptr);
    ~torzskez() override;
    // Opens the register on its table, shows it modally and waits; a table that cannot be
    // opened is reported ("HIBA!") and nothing opens.
    static void run(const TorzsLeiras& leiras, const TorzsNezet& nezet, TorzsKornyezet env, QWidget* parent = nullptr);

    Torzs& model() { return model_; }
    KodkivKereso* kereso() const { return kereso_; }
    QTableView* lista() const { return lista_; }
    QTabWidget* lapok() const { return lapok_; }
    // The grid of a page (of the one page when there are no tabs); the described fields stand
    // in its rows from the top, two columns each (caption, control).
    QGridLayout* racs(int lap) const;
    QWidget* lap(int lap) const;
    QLabel* allapotsor() const { return allapotsor_; }
    QPushButton* uj_gomb() const { return uj_; }
    QPushButton* modositas_gomb() const { return modositas_; }
    QPushButton* torles_gomb() const { return torles_; }
    QPushButton* mentes_gomb() const { return mentes_; }
    QPushButton* megsem_gomb() const { return megsem_; }
    QPushButton* kilepes_gomb() const { return kilepes_; }
    QToolButton* nyomtatas_gomb() const { return nyomtatas_; }
    // The control of a field (described or added); nullptr when there is none.
    QWidget* vezerlo(std::string_view mezo) const;
    // A control of the form's own, enabled and shown by the model's map under `nev`.
    void hozzaad(std::string nev, QWidget* w);
    // A control that is enabled in both states (the online-invoice buttons).
    void mindig(QWidget* w);
    // The default button of the browse state in place of "Módosítás": Enter presses it while
    // it is enabled.
    void set_alapgomb(QPushButton* b);

    // The actions of the buttons.
    void uj();
    void modosit();
    void torol();
    void ment();
    void megsem();
    void kilep();
    // Whether the edit may be dropped: nothing changed, or the user agrees to lose it.
    bool elvetheto();
    void nyomtat();
    void exportal();
    // The focus on the page and field of a stopped save.
    void fokusz(const Megallas& hol);
    // A rule's request to move the focus (Torzs::fokusz_ker), made by a tick or a list choice:
    // followed once the control's own handling is over.
    void kert_fokusz();
    // A rule read the list again (Torzs::ujraolvas): the rows are drawn anew.
    void ujraolvasva();
    // The ">" button of a field with an action of its own (TorzsMezo::gomb), or F2 in it.
    void mezo_gomb(const std::string& mezo);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void epit_mezok();
    QWidget* epit_mezo(const TorzsMezo& m, QWidget* page);
    // Lays page `p` out: its controls as described (0), each on a row of its own (1), each caption
    // above its control (2); the form's own controls move with the control they stand beside.
    void lap_rendez(size_t p, int szint);
    // Each page in the first of those that fits the room the screen gives it.
    void lapok_igazit();
    void frissit();
    void utana(const Utana& u);
    void mutat_aktualis();
    void rendez(int oszlop);

    Torzs& model_;
    TorzsNezet nezet_;
    KodlistaModel* sorok_ = nullptr;
    KodkivKereso* kereso_ = nullptr;
    QTableView* lista_ = nullptr;
    QTabWidget* lapok_ = nullptr;
    std::vector<QWidget*> lap_widgets_;
    std::vector<QGridLayout*> racsok_;
    std::vector<int> sorszam_;  // next free row of each page's grid
    // A described control of a page: a heading across the page, or its caption (none for a check
    // box) and the control (with its picker button); where it stands now and stood before.
    struct LapElem {
        QWidget* cimke = nullptr;
        QWidget* w = nullptr;
        bool fejlec = false;
        bool uj_sor = true;
        bool hosszu = false;
        int sor = 0, oszlop = 0, regi_sor = 0, regi_oszlop = 0;
    };
    std::vector<std::vector<LapElem>> elemek_;
    std::vector<int> lap_szint_;
    QBoxLayout* torzs_ = nullptr;  // the list beside the pages
    QBoxLayout* bal_ = nullptr;    // the search box and the list
    std::map<std::string, QWidget*, std::less<>> vezerlok_;
    std::map<QObject*, std::string> nevek_;  // control -> field, for the focus and leave hooks
    std::vector<QWidget*> mindig_;
    QLabel* allapotsor_ = nullptr;
    QPushButton *uj_ = nullptr, *modositas_ = nullptr, *torles_ = nullptr, *mentes_ = nullptr, *megsem_ = nullptr,
                *kilepes_ = nullptr;
    QToolButton* nyomtatas_ = nullptr;
    QPushButton* alapgomb_ = nullptr;
    bool lep_ = false;  // the list's selection is being set by the form
};

}  // namespace vexo::shell
