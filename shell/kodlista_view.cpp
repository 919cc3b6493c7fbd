#include "shell/kodlista_view.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QTableView>

#include "platform/core/letters.h"
#include "shell/picture.h"
#include "shell/sajcontrol.h"

namespace vexo::shell {

QString kodlista_cella(const Value& v, const std::string& maszk) {
    if (v.is_null()) return {};
    if (v.is_text()) {
        QString s = qs(v.text());
        while (s.endsWith(' ')) s.chop(1);
        return s;
    }
    // A number stands right-aligned in its cell: the places the picture leaves blank go.
    return qs(Picture(maszk).show(v)).trimmed();
}

QTableView* kodlista_nezet(QWidget* parent, QAbstractItemModel* model) {
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setTabKeyNavigation(false);
    return view;
}

KodlistaModel::KodlistaModel(Kodlista& lista, std::vector<Oszlop> oszlopok, QObject* parent)
    : QAbstractTableModel(parent), lista_(lista), oszlopok_(std::move(oszlopok)) {
    for (auto& o : oszlopok_) indexek_.push_back(lista_.mezo_index(o.mezo));
}

int KodlistaModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lista_.sorok(); }

int KodlistaModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(oszlopok_.size()); }

int KodlistaModel::oszlop_of(std::string_view mezo) const {
    for (size_t i = 0; i < oszlopok_.size(); ++i)
        if (upper_case(oszlopok_[i].mezo) == upper_case(mezo)) return int(i);
    return -1;
}

void KodlistaModel::set_kiemelo(std::string mezo) {
    kiemelo_ = std::move(mezo);
    kiemelo_index_ = kiemelo_.empty() ? -1 : lista_.mezo_index(kiemelo_);
}

QVariant KodlistaModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lista_.sorok()) return {};
    const Oszlop& o = oszlopok_[size_t(index.column())];
    if (role == Qt::TextAlignmentRole && !o.maszk.empty()) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole && kiemelo_index_ >= 0) {
        Value k = lista_.mezo(index.row(), kiemelo_index_);
        if (k.type() == ValueType::Logical && k.logical()) return QColor(0, 0, 255);
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    if (ertek_)
        if (std::optional<Value> v = ertek_(index.row(), o.mezo)) return kodlista_cella(*v, o.maszk);
    return kodlista_cella(lista_.mezo(index.row(), indexek_[size_t(index.column())]), o.maszk);
}

QVariant KodlistaModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) return sorjel_ && role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return oszlopok_[size_t(section)].fejlec;
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(section == kiemelt_);
        return f;
    }
    return {};
}

void KodlistaModel::ujra() {
    beginResetModel();
    endResetModel();
}

void KodlistaModel::set_kiemelt(int oszlop) {
    kiemelt_ = oszlop;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace vexo::shell
