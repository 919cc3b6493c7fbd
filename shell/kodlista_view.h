#pragma once
// A Kodlista (kodlista.h) in a grid: the Qt model of every list of the program, and the
// read-only grid the pickers and registers show it in.
//
//     auto* model = new KodlistaModel(lista, {{"Ssz.", "sorszam", "999999"},
//                                             {"Kelet", "datum"},
//                                             {"Bevételek", "bevetelek", "9 999 999 999"}}, this);
//     QTableView* grid = kodlista_nezet(this, model);
//     ...  lista.olvas();  model->ujra();     // after another form wrote the table
//
// The model reads a field only when the grid asks for a cell it paints, through the field
// indices it resolved once; it holds no row of its own, so a list of any length costs the
// record numbers of the Kodlista and a page of reads.

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "shell/kodlista.h"

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace vexo::shell {

// The text of a cell: text without the blanks a field pads it with; numbers and dates
// through `maszk` (picture.h), dates as year.month.day.
QString kodlista_cella(const Value& v, const std::string& maszk = {});

// The read-only list of the pickers and registers: whole rows selected, one at a time, no
// row numbers, the last column stretched, Tab leaving the list.
QTableView* kodlista_nezet(QWidget* parent, QAbstractItemModel* model);

// The rows of a Kodlista as a Qt model: one column per field.
class KodlistaModel : public QAbstractTableModel {
public:
    struct Oszlop {
        QString fejlec;
        std::string mezo;
        std::string maszk = {};  // display picture of a number ("9 999 999 999")
    };
    KodlistaModel(Kodlista& lista, std::vector<Oszlop> oszlopok, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows were read again.
    void ujra();
    // The header written in bold (-1: none).
    void set_kiemelt(int oszlop);
    // Rows whose logical field is true are drawn in blue ("" none).
    void set_kiemelo(std::string mezo);
    // The row headers (the grid's record mark) are blank; without this the model has none.
    void set_sorjel(bool on) { sorjel_ = on; }
    // A cell's value from the list's owner in place of the table's field, where it answers one
    // (a value the owner derives from other tables).
    void set_ertek(std::function<std::optional<Value>(int sor, const std::string& mezo)> f) { ertek_ = std::move(f); }

    Kodlista& lista() { return lista_; }
    const Oszlop& oszlop(int i) const { return oszlopok_[size_t(i)]; }
    // The column of a field; -1 when the grid does not show it.
    int oszlop_of(std::string_view mezo) const;

private:
    Kodlista& lista_;
    std::vector<Oszlop> oszlopok_;
    std::vector<int> indexek_;  // each column's field in the table
    int kiemelt_ = -1;
    std::string kiemelo_;
    int kiemelo_index_ = -1;
    bool sorjel_ = false;
    std::function<std::optional<Value>(int, const std::string&)> ertek_;
};

}  // namespace vexo::shell
