#include "cashbook/feltetel.h"

#include <algorithm>

#include "platform/expr/expr.h"
#include "platform/table/fields.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

namespace {

namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

using shell::text::trim;

int szam(const Cursor& c, int f, int ures) {
    if (f < 0) return ures;
    auto v = c.get(f);
    if (!v || !v->is_numeric()) return ures;
    return int(v->as_decimal().round(0).to_int64().value_or(ures));
}

bool logikai(const Cursor& c, int f, bool ures) {
    if (f < 0) return ures;
    auto v = c.get(f);
    return v && v->type() == ValueType::Logical ? v->logical() : ures;
}

std::string n(const char* alap, int i) { return alap + std::to_string(i); }

fs::path feltutme_path(const fs::path& data) { return data / "feltutme.dbf"; }
fs::path feltment_path(const fs::path& data) { return data / "feltment.dbf"; }

expr::CompareOp muvelet(int pozicio) {
    using expr::CompareOp;
    switch (pozicio) {
        case 2: return CompareOp::Le;
        case 3: return CompareOp::Ge;
        case 4: return CompareOp::Lt;
        case 5: return CompareOp::Gt;
        case 6: return CompareOp::Ne;
        case 7: return CompareOp::ExactEq;
        default: return CompareOp::Eq;
    }
}

Error tabla_hiba(const fs::path& p, const Error& e) {
    return Error(e.kind, "A(z) " + p.filename().string() + " tábla nem használható: " + e.message, e.sys_errno);
}

}  // namespace

int muveletek_szama(int sor) { return sor == 1 ? 7 : 6; }

Valaszto valaszto(std::string_view kival) {
    std::string k = shell::text::lower_ascii(trim(kival));
    if (k == "rovatkiv") return Valaszto::Rovat;
    if (k == "gyujtoki") return Valaszto::Gyujto;
    if (k == "penzkiv") return Valaszto::Penz;
    if (k == "partkiv") return Valaszto::Partner;
    if (k == "naptar") return Valaszto::Naptar;
    return Valaszto::Nincs;
}

const char* valaszto_nev(Valaszto v) {
    switch (v) {
        case Valaszto::Rovat: return "rovatkiv";
        case Valaszto::Gyujto: return "gyujtoki";
        case Valaszto::Penz: return "penzkiv";
        case Valaszto::Partner: return "partkiv";
        case Valaszto::Naptar: return "naptar";
        case Valaszto::Nincs: break;
    }
    return "";
}

// ---- the field table ----

Result<FeltetMezok> FeltetMezok::olvas(const fs::path& dbf) {
    auto c = Cursor::open(dbf.string(), OpenMode::ReadOnly);
    if (!c) return tabla_hiba(dbf, c.error());
    const int nev = c->field_index("mezonev"), mezo = c->field_index("mezo"), tipus = c->field_index("tipus"),
              kival = c->field_index("kival"), maszk = c->field_index("maszk");
    if (nev < 0 || mezo < 0 || tipus < 0)
        return Error(ErrorKind::Format, "A(z) " + dbf.filename().string() + " táblából hiányzik a mezonev, a mezo vagy a tipus mező");
    std::vector<FeltetMezo> sorok;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        FeltetMezo m;
        m.mezonev = table::trimmed_of(*c, nev);
        m.mezo = table::trimmed_of(*c, mezo);
        std::string t = table::trimmed_of(*c, tipus);
        m.tipus = t.empty() ? 'C' : char(std::toupper(static_cast<unsigned char>(t[0])));
        if (m.tipus != 'N' && m.tipus != 'D') m.tipus = 'C';
        m.kival = valaszto(table::text_of(*c, kival));
        m.maszk = table::trimmed_of(*c, maszk);
        sorok.push_back(std::move(m));
        VEXO_TRY(c->skip());
    }
    // Row 1 is "no column" whatever it says; a table without rows still offers it.
    if (sorok.empty()) sorok.push_back(FeltetMezo{});
    sorok.front().mezo.clear();
    sorok.front().kival = Valaszto::Nincs;
    return FeltetMezok(std::move(sorok));
}

const FeltetMezo& FeltetMezok::mezo(int pozicio) const {
    return pozicio >= 1 && pozicio <= db() ? sorok_[size_t(pozicio - 1)] : sorok_.front();
}

// ---- the state ----

FeltetelAllapot FeltetelAllapot::javitott(const FeltetMezok& mezok) const {
    FeltetelAllapot a = *this;
    for (int i = 0; i < kFeltetelSorok; ++i) {
        FeltetelSor& s = a.sorok[size_t(i)];
        if (s.mezo < 1 || s.mezo > mezok.db()) s.mezo = 1;
        if (s.muvelet < 1 || s.muvelet > muveletek_szama(i + 1)) s.muvelet = 1;
        if (s.kapcsolo < kVege || s.kapcsolo > kVagy) s.kapcsolo = kVege;
    }
    if (a.bevkia < 1 || a.bevkia > 3) a.bevkia = 1;
    if (a.mibol < 1 || a.mibol > 3) a.mibol = 1;
    return a;
}

bool FeltetelAllapot::engedelyezett(int sor) const {
    for (int i = 1; i < sor && i <= kFeltetelSorok; ++i)
        if (sorok[size_t(i - 1)].kapcsolo != kEs && sorok[size_t(i - 1)].kapcsolo != kVagy) return false;
    return sor >= 1 && sor <= kFeltetelSorok;
}

Result<MentettAllapot> allapot_olvas(const Cursor& c) {
    if (c.eof()) return Error(ErrorKind::NotFound, "Nincs ilyen feltétel");
    MentettAllapot m;
    m.megnev = table::rtrimmed_of(c, c.field_index("megnev"));
    for (int i = 1; i <= kFeltetelSorok; ++i) {
        FeltetelSor& s = m.allapot.sorok[size_t(i - 1)];
        s.mezo = szam(c, c.field_index(n("m", i)), 1);
        s.muvelet = szam(c, c.field_index(n("f", i)), 1);
        s.ertek = table::rtrimmed_of(c, c.field_index(n("mit", i)));
        s.kapcsolo = szam(c, c.field_index(n("t", i)), kVege);
    }
    m.allapot.bevkia = szam(c, c.field_index("bevkia"), 1);
    m.allapot.mibol = szam(c, c.field_index("mibol"), 1);
    for (int i = 1; i <= kAfaDobozok; ++i) m.allapot.afak[size_t(i - 1)] = logikai(c, c.field_index(n("afa", i)), true);
    return m;
}

table::FieldValues allapot_mezok(const FeltetelAllapot& a) {
    table::FieldValues v;
    for (int i = 1; i <= kFeltetelSorok; ++i) {
        const FeltetelSor& s = a.sorok[size_t(i - 1)];
        v.emplace_back(n("m", i), Value(s.mezo));
        v.emplace_back(n("f", i), Value(s.muvelet));
        v.emplace_back(n("mit", i), Value(s.ertek));
        v.emplace_back(n("t", i), Value(s.kapcsolo));
    }
    v.emplace_back("bevkia", Value(a.bevkia));
    v.emplace_back("mibol", Value(a.mibol));
    for (int i = 1; i <= kAfaDobozok; ++i) v.emplace_back(n("afa", i), Value(a.afak[size_t(i - 1)]));
    return v;
}

Value ertek_olvas(char tipus, std::string_view sz) {
    if (tipus == 'N') return Value(expr::val_number(sz).round(0));
    if (tipus == 'D') {
        std::string t = trim(sz);
        // A whole year.month.day date; a text that is no valid date gives the empty date.
        auto d = t.size() == 10 && t[4] == '.' && t[7] == '.' ? Date::parse(t) : std::nullopt;
        return Value(d.value_or(Date()));
    }
    return Value(trim(sz));
}

// ---- the condition ----

struct SorFeltetel::Impl {
    explicit Impl(const table::Schema& s) : schema(s), view(schema) { scope.set_current(&view); }
    table::Schema schema;
    tableexpr::RecordView view;
    expr::Scope scope;
    std::optional<expr::Expression> feltetel;
};

SorFeltetel::SorFeltetel() = default;

Result<SorFeltetel> SorFeltetel::epit(const FeltetelAllapot& allapot, const FeltetMezok& mezok, const std::vector<int>& afakodok,
                                const table::Schema& lista, const Collation& coll) {
    const FeltetelAllapot a = allapot.javitott(mezok);
    SorFeltetel sz;
    sz.impl_ = std::make_shared<Impl>(lista);
    Impl& m = *sz.impl_;
    m.scope.set_collation(coll);
    auto oszlop = [&](std::string_view nev) { return expr::Expression::field(nev, m.scope); };
    using expr::CompareOp;
    using expr::Expression;
    using expr::TextRule;

    // The lines: AND groups joined by OR. A line on no column (or on a column the list lacks)
    // is skipped with its connector; "vége" after a test ends the reading.
    std::vector<Expression> csoportok, csoport;
    int fuggo = 0;  // the connector of the last test, while a next test may follow
    for (int i = 0; i < kFeltetelSorok; ++i) {
        const FeltetelSor& s = a.sorok[size_t(i)];
        const FeltetMezo& f = mezok.mezo(s.mezo);
        if (s.mezo == 1 || f.mezo.empty() || lista.find(f.mezo) < 0) continue;
        auto o = oszlop(f.mezo);
        if (!o) return o.error();
        Expression teszt = Expression::compare(muvelet(s.muvelet), *o, Expression::literal(ertek_olvas(f.tipus, s.ertek)));
        if (fuggo == kVagy) {
            csoportok.push_back(Expression::all_of(std::move(csoport)));
            csoport.clear();
        }
        csoport.push_back(std::move(teszt));
        if (s.kapcsolo != kEs && s.kapcsolo != kVagy) break;
        fuggo = s.kapcsolo;
    }
    if (!csoport.empty()) csoportok.push_back(Expression::all_of(std::move(csoport)));

    std::vector<Expression> reszek;
    if (!csoportok.empty())
        reszek.push_back(csoportok.size() == 1 ? std::move(csoportok.front()) : Expression::any_of(std::move(csoportok)));
    if (a.bevkia != 1 && lista.find("bevetel") >= 0) {
        auto o = oszlop("bevetel");
        if (!o) return o.error();
        reszek.push_back(Expression::compare(CompareOp::Eq, *o, Expression::literal(Value(a.bevkia == 2 ? "bevétel" : "kiadás")),
                                             TextRule::Whole));
    }
    if (a.mibol != 1 && lista.find("sorszam") >= 0) {
        auto o = oszlop("sorszam");
        if (!o) return o.error();
        reszek.push_back(Expression::compare(a.mibol == 2 ? CompareOp::Ne : CompareOp::Eq, *o, Expression::literal(Value(0))));
    }
    if (lista.find("afakod") >= 0) {
        const size_t db = std::min(afakodok.size(), size_t(kAfaDobozok));
        for (size_t i = 0; i < db; ++i) {
            if (a.afak[i]) continue;
            auto o = oszlop("afakod");
            if (!o) return o.error();
            reszek.push_back(Expression::compare(CompareOp::Ne, *o, Expression::literal(Value(afakodok[i]))));
        }
    }
    if (!reszek.empty())
        m.feltetel.emplace(reszek.size() == 1 ? std::move(reszek.front()) : Expression::all_of(std::move(reszek)));
    return sz;
}

bool SorFeltetel::ures() const { return !impl_ || !impl_->feltetel; }

bool SorFeltetel::teljesul(const table::Record& r) const {
    if (ures()) return true;
    impl_->view.point_at(&r);
    auto t = impl_->feltetel->test();
    impl_->view.point_at(nullptr);
    return t.ok() && *t;
}

table::Predicate SorFeltetel::predikatum() const {
    if (ures()) return {};
    SorFeltetel self = *this;
    return [self](const table::Record& r) { return self.teljesul(r); };
}

// ---- the tables ----

Result<MentettAllapot> feltutme_olvas(const fs::path& data) {
    auto c = Cursor::open(feltutme_path(data).string(), OpenMode::Shared);
    if (!c) return tabla_hiba(feltutme_path(data), c.error());
    VEXO_TRY(c->go_top());
    if (c->eof()) return MentettAllapot{};  // no record yet: the state of "Törlés"
    return allapot_olvas(*c);
}

namespace {

// The record of `feltutme` written with the values: under its record lock, or appended
// under the append lock when the table has none yet.
Status feltutme_ir(const fs::path& data, const table::FieldValues& v) {
    auto c = Cursor::open(feltutme_path(data).string(), OpenMode::Shared);
    if (!c) return tabla_hiba(feltutme_path(data), c.error());
    VEXO_TRY(c->go_top());
    Status st = c->eof() ? c->append(v) : c->replace(v);
    if (!st.ok())
        return Error(st.error().kind,
                     "A feltételek utolsó állapota (feltutme.dbf) nem menthető: " + st.error().message, st.error().sys_errno);
    return {};
}

}  // namespace

Status feltutme_ment(const fs::path& data, const FeltetelAllapot& a) { return feltutme_ir(data, allapot_mezok(a)); }

Status feltutme_megnev(const fs::path& data, std::string_view megnev) {
    return feltutme_ir(data, {{"megnev", Value(std::string(megnev))}});
}

Result<uint32_t> feltment_ment(const fs::path& data, std::string_view megnev, const FeltetelAllapot& a) {
    auto c = Cursor::open(feltment_path(data).string(), OpenMode::Shared);
    if (!c) return tabla_hiba(feltment_path(data), c.error());
    table::FieldValues v = allapot_mezok(a);
    v.emplace(v.begin(), "megnev", Value(std::string(megnev)));
    if (auto st = c->append(v); !st.ok())
        return Error(st.error().kind, "A feltétel nem menthető (feltment.dbf): " + st.error().message, st.error().sys_errno);
    return c->recno();
}

Result<std::vector<MentettFeltetel>> feltment_lista(const fs::path& data, const Collation& coll) {
    auto c = Cursor::open(feltment_path(data).string(), OpenMode::Shared);
    if (!c) return tabla_hiba(feltment_path(data), c.error());
    std::vector<MentettFeltetel> out;
    const int f = c->field_index("megnev");
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        out.push_back({c->recno(), table::rtrimmed_of(*c, f)});
        VEXO_TRY(c->skip());
    }
    std::stable_sort(out.begin(), out.end(),
                     [&](const MentettFeltetel& x, const MentettFeltetel& y) { return coll.compare(x.megnev, y.megnev) < 0; });
    return out;
}

Result<MentettAllapot> feltment_olvas(const fs::path& data, uint32_t recno) {
    auto c = Cursor::open(feltment_path(data).string(), OpenMode::ReadOnly);
    if (!c) return tabla_hiba(feltment_path(data), c.error());
    if (recno < 1 || recno > c->record_count()) return Error(ErrorKind::NotFound, "Nincs ilyen mentett feltétel");
    VEXO_TRY(c->go_to(recno));
    if (c->deleted()) return Error(ErrorKind::NotFound, "A mentett feltételt időközben törölték");
    return allapot_olvas(*c);
}

Status feltment_torol(const fs::path& data, uint32_t recno) {
    auto c = Cursor::open(feltment_path(data).string(), OpenMode::Shared);
    if (!c) return tabla_hiba(feltment_path(data), c.error());
    if (recno < 1 || recno > c->record_count()) return {};
    VEXO_TRY(c->go_to(recno));
    if (c->deleted()) return {};
    return c->delete_record();
}

}  // namespace vexo::cashbook
