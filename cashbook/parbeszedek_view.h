#pragma once
// The small dialogs of the entry forms:
//   - `korrszamlaadat` "Korrekciós számla adatai": the partner's earlier invoices to pick the
//     corrected one from, and its data to complete;
//   - `osaszalkiv` "Online számlák": the received online invoices not booked yet;
//   - `partadoszmegad` "Partner adószáma": the tax number of the entry's partner (partadoszmegad.h);
//   - the notice of a desk's balance after a save, until the next key or click.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cashbook/partadoszmegad.h"
#include "cashbook/tetelurlap.h"
#include "shell/controlsource.h"

class QLayout;
class QPushButton;
class QTableView;
class QTableWidget;

namespace vexo::shell {
class datumbev;
class sajcheckbox;
class sajtextbox;
class Kodlista;
class KodlistaModel;
}  // namespace vexo::shell

namespace vexo::cashbook {

class korrszamlaadat : public QDialog {
public:
    korrszamlaadat(const std::vector<KorrSor>& sorok, const KorrAdat& most, QWidget* parent = nullptr);
    static std::optional<KorrAdat> run(const std::vector<KorrSor>& sorok, const KorrAdat& most, QWidget* parent = nullptr);

    QTableWidget* lista() const { return lista_; }
    QPushButton* mentes() const { return mentes_; }
    const KorrAdat& adat() const { return adat_; }
    // Takes the data of the row into the fields.
    void atvesz(int sor);
    void accept() override;

private:
    const std::vector<KorrSor>& sorok_;
    KorrAdat adat_;
    QTableWidget* lista_;
    shell::sajtextbox *bizszam_, *netto_, *afa_;
    shell::datumbev *kelte_, *telj_;
    QPushButton* mentes_;
};

class osaszalkiv : public QDialog {
public:
    osaszalkiv(table::Cursor& osaszal, QWidget* parent = nullptr);
    ~osaszalkiv() override;
    static std::optional<OsaValasztas> run(table::Cursor& osaszal, QWidget* parent = nullptr);

    QTableView* lista() const { return view_; }
    QPushButton* kivalaszt() const { return kivalaszt_; }
    std::optional<OsaValasztas> valasztas() const { return valasztas_; }
    // "Kiválaszt" (Enter): the invoice of the current row.
    void accept() override;

private:
    void valaszt();

    table::Cursor& osaszal_;
    std::unique_ptr<shell::Kodlista> rows_;
    shell::KodlistaModel* model_;
    QTableView* view_;
    QPushButton* kivalaszt_;
    std::optional<OsaValasztas> valasztas_;
};

class partadoszmegad : public QDialog {
public:
    partadoszmegad(Partadoszmegad& model, shell::Prompter& p, QWidget* parent = nullptr);
    // Opens the dialog on the partner `partazon` of the current company year.
    static void run(const Decimal& partazon, QWidget* parent = nullptr);

    shell::sajtextbox* adoszam() const { return adoszam_; }
    shell::sajcheckbox* nincs() const { return nincs_; }
    QPushButton* mentes() const { return mentes_; }
    void accept() override;

private:
    Partadoszmegad& model_;
    shell::Prompter& p_;
    std::string adoszam_ertek_;
    bool nincs_ertek_ = false;
    shell::sajtextbox* adoszam_;
    shell::sajcheckbox* nincs_;
    QPushButton* mentes_;
};

// A captionless window with the text, closed by the next key press or mouse click.
void egyenleg_jelzes(const std::string& szoveg);

// The row of a dialog's two buttons on the right: the default one (Enter) that accepts the
// dialog, and "Mégsem" (Esc) that rejects it. The default button is handed back.
QLayout* gombsor(QDialog* d, const QString& felirat, QPushButton*& alap,
                 const QString& megsem = QStringLiteral("Még&sem"));

// A control source over a getter and a setter that always takes the value, kept in `tar` so
// that the window can tell every one of its sources to show their values again.
shell::SourcePtr valtozo(std::vector<shell::SourcePtr>& tar, std::function<Value()> get,
                         std::function<void(const Value&)> set);

// Runs `f` whenever the user leaves the box (Tab, Shift+Tab, a click elsewhere), not when
// another window takes the focus (the calendar, a message).
void elhagyaskor(QWidget* box, std::function<void()> f);

}  // namespace vexo::cashbook
