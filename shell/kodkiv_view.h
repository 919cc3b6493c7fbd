#pragma once
// The forms of the code pickers (the rules and the list of pickers are in kodkiv.h).
//
//     Value code = kodkiv::run(*kodkiv_leiras("teaorkiv08"));   // a list picker
//     Value code = feorkiv08::run(feor_cursor);                  // on the caller's `feor`
//
// Both return `n1`: the chosen code, four blanks when the window was closed without a
// choice, and for `feorkiv08` an empty text after "Mégsem". Callers keep their field on such
// a result (kodkiv_mezobe, kodkiv_valasztott). A code field offers its picker with
//
//     kodkiv_kapcsol(orszag_box, "okodkiv", orszag_gomb);   // F2 in the box, or the ">" button

#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/kodkiv.h"
#include "shell/kodlista_view.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QAbstractItemModel;
class QTableView;

namespace vexo::shell {

class sajtextbox;

// F2 in `field` (and a click on `button`, when there is one) opens the picker `nev` by name
// and writes the chosen code into the field, which checks it as a typed code; a pick closed
// without a choice leaves the field as it was.
// `args` are the picker's arguments (the category selector of a pay-title picker).
void kodkiv_kapcsol(sajtextbox* field, std::string nev, QAbstractButton* button = nullptr,
                    std::vector<Value> args = {});

// The search box of the pickers and registers: every change of its text searches; a text
// that finds nothing loses the character just typed again, as a Backspace would, and the
// search runs again on the shorter text.
class KodkivKereso : public QLineEdit {
public:
    using Kereso = std::function<Result<std::optional<int>>(const QString&)>;
    KodkivKereso(Kereso keres, std::function<void(int)> talalt, QWidget* parent);
    // Capitals only, at most `hossz` characters, the content selected on entry.
    void set_kodmezo(int hossz);
    // Puts a text in the box without searching.
    void csendben(const QString& text);

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    void kereses(const QString& t);

    Kereso keres_;
    std::function<void(int)> talalt_;
    bool kijelol_ = false;
};

// A list picker: the heading, the search box, the list of code and name, "Kiválaszt", the
// description's buttons ("Sorrend", those opening a register, a cancel button).
class kodkiv : public QDialog {
public:
    // `eredmeny` receives the result (`n1` for an N1 picker). A start value puts the found
    // code's beginning into the search box (Rekord pickers).
    kodkiv(Kodkiv& model, std::string& eredmeny, QWidget* parent = nullptr, std::string_view start = {});
    // Opens the picker on its table of the data folder (the current folder) for the year
    // of the books, with `n1` set to four blanks, and waits; returns `n1`. A start value opens it on
    // the row it finds (kezdoertek).
    static Value run(const KodkivLeiras& leiras, QWidget* parent = nullptr, std::string_view start = {});
    // The same on the caller's open table, from a start value; returns the description's
    // result (Visszateres) and leaves the table where that rule says.
    static Value run(const KodkivLeiras& leiras, table::Cursor& cursor, std::string_view start = {},
                     QWidget* parent = nullptr);

    QLineEdit* kereso() const;
    QTableView* lista() const { return view_; }
    QPushButton* kivalaszt() const { return kivalaszt_; }
    QPushButton* sorrend() const { return sorrend_; }  // nullptr without another order
    QPushButton* megsem() const { return megsem_; }    // nullptr without a cancel button
    // The buttons that open a form, in the description's order.
    const std::vector<QPushButton*>& gombok() const { return gombok_; }
    // The highlighted row; -1 when there is none.
    int aktualis() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void valaszt();
    void elvet();
    void sorrend_valtas();
    void nyit(const KodkivGomb& gomb);

    Kodkiv& model_;
    std::string& eredmeny_;
    KodlistaModel* rows_;
    KodkivKereso* kereso_ = nullptr;
    QTableView* view_;
    QPushButton* kivalaszt_;
    QPushButton* sorrend_ = nullptr;
    QPushButton* megsem_ = nullptr;
    std::vector<QPushButton*> gombok_;
    bool kesz_ = false;
};

// `feorkiv08`, "FEOR-08 kiválasztása": the grid of FEOR-08 code, FEOR-93 code and FEOR-08
// name on the caller's open `feor` table, in its filter, with the current row below it.
// Moving in the grid moves the caller's record; the caller may read that row afterwards.
class feorkiv08 : public QDialog {
public:
    // Lists the rows of `feor` that its filter passes and that pair a FEOR-08 code (an old code
    // the key pairs with nothing has a row without one); the caller's filter is back afterwards.
    feorkiv08(table::Cursor& feor, std::string& n1, QWidget* parent = nullptr);
    ~feorkiv08() override;
    // Orders `feor` by `feor08`, shows the picker with `n1` set to four blanks and waits;
    // returns `n1`. The table stays open and keeps the order the user chose.
    static Value run(table::Cursor& feor, QWidget* parent = nullptr);

    QLineEdit* kereso() const;
    QTableView* racs() const { return view_; }
    QPushButton* kivalaszt() const { return kivalaszt_; }
    QPushButton* megsem() const { return megsem_; }
    QLineEdit* feor93_sor() const { return sor93_; }
    QLineEdit* feor08_sor() const { return sor08_; }
    // Orders the grid by the column's tag (a click on its header).
    void rendez(int oszlop);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mozdul(int sor);
    void valaszt();

    table::Cursor& feor_;
    table::Predicate kulso_;  // the caller's filter
    Kodlista lista_;
    std::string& n1_;
    KodlistaModel* rows_;
    KodkivKereso* kereso_;
    QTableView* view_;
    QLineEdit* sor93_;
    QLineEdit* sor08_;
    QPushButton* kivalaszt_;
    QPushButton* megsem_;
};

}  // namespace vexo::shell
