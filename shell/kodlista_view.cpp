#include "shell/kodlista_view.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include <algorithm>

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

namespace {

// Gives a grid's text column the width its columns leave of the view, never less than its own
// (its text's width, or what the form or the user set): the spare room of a wide window goes to
// the text, and a narrow one scrolls rather than cutting it.
class NyujtottOszlop : public QObject {
public:
    NyujtottOszlop(QTableView* view, int oszlop) : QObject(view), view_(view), oszlop_(oszlop) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) igazit();
        return false;
    }

private:
    void igazit() {
        QHeaderView* h = view_->horizontalHeader();
        if (oszlop_ >= h->count()) return;
        if (sajat_ == 0)
            sajat_ = std::max(h->sectionSize(oszlop_), static_cast<QAbstractItemView*>(view_)->sizeHintForColumn(oszlop_));
        int tobbi = 0;
        for (int i = 0; i < h->count(); ++i)
            if (i != oszlop_ && !h->isSectionHidden(i)) tobbi += h->sectionSize(i);
        h->resizeSection(oszlop_, std::max(sajat_, view_->viewport()->width() - tobbi));
    }

    QTableView* view_;
    int oszlop_;
    int sajat_ = 0;
};

}  // namespace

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
    // The spare width goes to the widest text column, not to a number that happens to stand last.
    if (auto* km = dynamic_cast<KodlistaModel*>(model); km && km->nyujtott_oszlop() >= 0) {
        view->horizontalHeader()->setStretchLastSection(false);
        view->viewport()->installEventFilter(new NyujtottOszlop(view, km->nyujtott_oszlop()));
    }
    view->setTabKeyNavigation(false);
    return view;
}

KodlistaModel::KodlistaModel(Kodlista& lista, std::vector<Oszlop> oszlopok, QObject* parent)
    : QAbstractTableModel(parent), lista_(lista), oszlopok_(std::move(oszlopok)), mutatott_(lista.sorok()) {
    for (auto& o : oszlopok_) indexek_.push_back(lista_.mezo_index(o.mezo));
}

// A list read whole is shown as it stands; one read in parts as far as the grid was told.
int KodlistaModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return lista_.reszenkent() ? std::min(mutatott_, lista_.sorok()) : lista_.sorok();
}

bool KodlistaModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && lista_.reszenkent() && (!lista_.teljes() || lista_.sorok() > mutatott_);
}

void KodlistaModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    Status st = lista_.tovabb(mutatott_ + kResz - 1);
    igazit();
    if (!st.ok() && hibakezelo_) hibakezelo_(st.error());
}

void KodlistaModel::igazit() {
    const int n = lista_.sorok();
    if (!lista_.reszenkent()) mutatott_ = n;
    if (n == mutatott_) return;
    if (n < mutatott_) {
        ujra();
        return;
    }
    beginInsertRows({}, mutatott_, n - 1);
    mutatott_ = n;
    endInsertRows();
}

int KodlistaModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(oszlopok_.size()); }

int KodlistaModel::nyujtott_oszlop() const {
    for (size_t i = 0; i < oszlopok_.size(); ++i)
        if (oszlopok_[i].nyujt) return int(i);
    int best = -1, width = 0;
    const table::Schema& s = lista_.cursor().schema();
    for (size_t i = 0; i < oszlopok_.size(); ++i) {
        const int f = indexek_[i];
        if (f < 0 || f >= s.field_count() || !oszlopok_[i].maszk.empty()) continue;
        const auto& d = s.field(f);
        if ((d.type == 'C' || d.type == 'M') && d.width > width) {
            best = int(i);
            width = d.width;
        }
    }
    return best;
}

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
    if (!index.isValid() || index.row() >= rowCount()) return {};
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
    mutatott_ = lista_.sorok();
    endResetModel();
}

void KodlistaModel::set_kiemelt(int oszlop) {
    kiemelt_ = oszlop;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace vexo::shell
