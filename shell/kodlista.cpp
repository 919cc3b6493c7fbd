#include "shell/kodlista.h"

#include <algorithm>

#include "platform/core/letters.h"
#include "platform/core/text.h"
#include "shell/helpers.h"

namespace vexo::shell {

namespace {

bool same_name(std::string_view a, std::string_view b) { return upper_case(a) == upper_case(b); }

}  // namespace

Kodlista::Kodlista(table::Cursor& cursor, std::string kod, Kereses kereses, bool nagybetu)
    : cursor_(cursor), kod_(std::move(kod)), mezo_(kod_), kereses_(kereses), nagybetu_(nagybetu) {}

void Kodlista::set_kereses(Kereses kereses, std::string mezo) {
    kereses_ = kereses;
    mezo_ = mezo.empty() ? kod_ : std::move(mezo);
}

Status Kodlista::olvas() {
    bool at_record = !cursor_.eof() && !cursor_.bof() && cursor_.recno() > 0;
    uint32_t here = at_record ? cursor_.recno() : 0;
    recnos_.clear();
    rows_.clear();
    novekvo_ = true;
    utolso_olvasott_ = 0;
    teljes_ = false;
    if (reszenkent_ && elotag_mezok_.empty()) {
        VEXO_TRY(olvas_tovabb(kElso - 1, here));
    } else {
        VEXO_TRY(olvas_tovabb(INT32_MAX, 0));
    }
    if (here && sor_of(here) >= 0) return cursor_.go_to(here);
    return elejere();
}

Status Kodlista::elejere() {
    if (!recnos_.empty() && recnos_.front() > 0) return cursor_.go_to(recnos_.front());
    // An empty list read to its end through a cursor whose filter nothing meets: the reading's
    // own go_top left the cursor where another one would put it, walking the whole table again.
    if (recnos_.empty() && teljes_ && cursor_.eof() && cursor_.bof()) return {};
    return cursor_.go_top();
}

void Kodlista::felvesz(uint32_t r, std::vector<std::vector<std::string>>* prefixes) {
    if (!recnos_.empty() && r <= recnos_.back() && novekvo_) {
        // A tag's order, or a new record not written yet (0): from here on a map finds a row.
        novekvo_ = false;
        rows_.reserve(recnos_.size() * 2);
        for (size_t i = 0; i < recnos_.size(); ++i) rows_[recnos_[i]] = int(i);
    }
    if (!novekvo_) {
        // A record whose key another user changed meanwhile can come again in a later part.
        if (reszenkent_ && r != 0 && rows_.count(r)) return;
        rows_[r] = int(recnos_.size());
    }
    recnos_.push_back(r);
    if (prefixes) {
        table::Record rec = cursor_.record();
        for (size_t f = 0; f < elotag_mezok_.size(); ++f) {
            auto v = rec.get(elotag_mezok_[f]);
            std::string text = v && v->is_text() ? v->text() : std::string();
            (*prefixes)[f].push_back(nagybetu_ ? upper_case(text) : std::move(text));
        }
    }
}

Status Kodlista::olvas_tovabb(int sor, uint32_t keresett) {
    if (teljes_) return {};
    if (utolso_olvasott_ == 0) {
        VEXO_TRY(cursor_.go_top());
    } else {
        VEXO_TRY(cursor_.go_to(utolso_olvasott_));
        VEXO_TRY(cursor_.skip());
    }
    std::vector<std::vector<std::string>> prefixes(elotag_mezok_.size());
    const bool elotag = !elotag_mezok_.empty();
    bool uj_rekord = false;  // a new record of the cursor's own: no part can start after it
    uint32_t latott = utolso_olvasott_;
    for (; !cursor_.eof();) {
        uint32_t r = cursor_.recno();
        if (r == 0) uj_rekord = true;
        if (!uj_rekord && sorok() > sor &&
            (keresett == 0 || sor_of(keresett) >= 0 || (novekvo_ && latott >= keresett)))
            break;
        if (r != 0) latott = r;
        if (!szuro_ || szuro_(cursor_.record())) felvesz(r, elotag ? &prefixes : nullptr);
        VEXO_TRY(cursor_.skip());
    }
    utolso_olvasott_ = latott;
    if (cursor_.eof()) teljes_ = true;
    if (elotag) elotag_.epit(prefixes);
    return {};
}

Status Kodlista::tovabb(int sor) {
    if (teljes_ || sor < sorok()) return {};
    // The cursor goes back where it stood: on its record, or at the end.
    const bool at_end = cursor_.eof();
    const uint32_t here = !at_end && !cursor_.bof() ? cursor_.recno() : 0;
    Status st = olvas_tovabb(sor, 0);
    Status back;
    if (here) {
        back = cursor_.go_to(here);
    } else if (at_end) {
        back = cursor_.go_bottom();
        if (back.ok()) back = cursor_.skip();
    }
    VEXO_TRY(st);
    return back;
}

Result<uint32_t> Kodlista::utolso_recno() {
    if (teljes_) return recnos_.empty() ? 0u : recnos_.back();
    const bool at_end = cursor_.eof();
    const uint32_t here = !at_end && !cursor_.bof() ? cursor_.recno() : 0;
    uint32_t r = 0;
    Status st = cursor_.go_bottom();
    while (st.ok() && !cursor_.eof() && !cursor_.bof()) {
        if (!szuro_ || szuro_(cursor_.record())) {
            r = cursor_.recno();
            break;
        }
        st = cursor_.skip(-1);
    }
    Status back;
    if (here) back = cursor_.go_to(here);
    else if (at_end && st.ok() && r) back = cursor_.skip();
    VEXO_TRY(st);
    VEXO_TRY(back);
    return r;
}

bool Kodlista::listazza(const table::Record& r) const {
    if (r.deleted() && !cursor_.show_deleted()) return false;
    if (cursor_.filter() && !cursor_.filter()(r)) return false;
    return !szuro_ || szuro_(r);
}

Status Kodlista::sorrend(std::string_view tag) {
    VEXO_TRY(cursor_.set_order(tag));
    return olvas();
}

int Kodlista::sor_of(uint32_t recno) const {
    if (!novekvo_) {
        auto it = rows_.find(recno);
        return it == rows_.end() ? -1 : it->second;
    }
    auto it = std::lower_bound(recnos_.begin(), recnos_.end(), recno);
    return it != recnos_.end() && *it == recno ? int(it - recnos_.begin()) : -1;
}

int Kodlista::aktualis() const {
    if (cursor_.eof() || cursor_.bof()) return -1;
    return sor_of(cursor_.recno());
}

Value Kodlista::mezo(int sor, std::string_view field) const {
    return mezo(sor, cursor_.field_index(field));
}

Value Kodlista::mezo(int sor, int field) const {
    if (field < 0 || sor < 0 || sor >= sorok() || recno(sor) == 0) return Value();
    auto v = cursor_.table().value(recno(sor), field);
    return v ? *v : Value();
}

std::string Kodlista::kod(int sor) const {
    Value v = mezo(sor, kod_);
    return v.is_text() ? trim_right(v.text()) : std::string();
}

bool Kodlista::egyezik(int sor, const std::string& t) const {
    Value v = mezo(sor, mezo_);
    if (!v.is_text()) return false;
    return nagybetu_ && kereses_ == Kereses::Index ? upper_case(v.text()).starts_with(t) : v.text().starts_with(t);
}

Result<std::optional<int>> Kodlista::vegignez(const std::string& t) {
    for (int sor = 0;; ++sor) {
        if (sor >= sorok()) VEXO_TRY(tovabb(sor));
        if (sor >= sorok()) break;
        if (egyezik(sor, t)) return std::optional<int>(sor);
    }
    return std::optional<int>();
}

Result<std::optional<int>> Kodlista::keres(std::string_view typed) {
    std::string t = text::trim(typed);
    if (!elotag_mezok_.empty()) return elotag_.elso(nagybetu_ ? upper_case(t) : t);
    if (nagybetu_) t = upper_case(t);
    if (t.empty()) return recnos_.empty() ? std::nullopt : std::optional<int>(0);
    if (kereses_ != Kereses::Index || cursor_.order().empty()) return vegignez(t);
    if (nagybetu_)
        for (auto& def : cursor_.tags())
            if (same_name(def.name, cursor_.order()) && def.collation == CollationKind::Machine) return vegignez(t);
    auto found = cursor_.seek(Value(t), table::Match::Prefix);
    if (!found) return found.error();
    if (*found && !teljes_ && sor_of(cursor_.recno()) < 0) {
        // The rows up to the record found are read; the cursor goes back to it.
        const uint32_t r = cursor_.recno();
        Status st = olvas_tovabb(INT32_MIN, r);
        VEXO_TRY(cursor_.go_to(r));
        VEXO_TRY(st);
    }
    int sor = *found ? sor_of(cursor_.recno()) : -1;
    if (sor < 0 || (nagybetu_ && !egyezik(sor, t))) return std::optional<int>();
    return std::optional<int>(sor);
}

}  // namespace vexo::shell
