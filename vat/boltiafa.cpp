#include "vat/boltiafa.h"

#include "cashbook/konyv.h"
#include "cashbook/rendez.h"
#include "cashbook/tetelurlap.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/periods.h"
#include "shell/rendezjel.h"

namespace vexo::vat {

using shell::Ikon;
using table::Cursor;
using table::OpenMode;

namespace {

using shell::text::trim;

bool kozte(const std::string& kod, const std::array<std::string, 4>& kodok) {
    for (const auto& k : kodok)
        if (!trim(k).empty() && trim(k) == kod) return true;
    return false;
}

std::string elotag(int ev) { return "BK " + years::szoveg(ev) + "/"; }

}  // namespace

void bolti_hozzaad(std::vector<BkkSor>& sorok, Decimal& arbev, const cashbook::Bejegyzes& b, const Date& tol,
                   const Date& ig, const BoltiKodok& k) {
    if (b.afaesed < tol || b.afaesed > ig) return;
    for (int i = 0; i < cashbook::kSorok; ++i) {
        const cashbook::Sor& s = b.sorok[size_t(i)];
        if (i > 0 && s.rovat.empty()) continue;
        std::string kod = trim(s.rovat);
        if (kozte(kod, k.bkb))
            for (BkkSor& r : sorok)
                if (r.afakod == s.afakod) {
                    r.forg += s.brutto();
                    break;
                }
        if (kozte(kod, k.bke)) arbev += s.brutto();
    }
}

std::optional<Decimal> bolti_ado(const std::vector<BkkSor>& sorok, const Decimal& arbev, const Decimal& lambda) {
    Decimal s;
    for (const BkkSor& r : sorok) s += r.nyk + r.forg - r.zk;
    if (s.is_zero()) return std::nullopt;
    // Each row in one division: share × T × p × λ over S × (100 + p).
    Decimal ado;
    for (const BkkSor& r : sorok) {
        if (r.afaszaz.is_zero()) continue;
        Decimal q = r.nyk + r.forg - r.zk;
        ado += (q * arbev * r.afaszaz * lambda) / (s * (Decimal(100) + r.afaszaz));
    }
    return ado;
}

std::string adoszaz_szoveg(const Decimal& ado, const Decimal& arbev) {
    if (ado.is_zero() || arbev.is_zero()) return "";
    Decimal p = ado / arbev * Decimal(100);
    // Four decimals where they fit into six characters, fewer where the whole part needs room.
    int egesz = int(p.abs().truncate().to_string(0).size()) + (p.is_negative() ? 1 : 0);
    int tized = std::max(0, std::min(4, 6 - egesz - 1));
    std::string sz = p.round(tized).to_string(tized);
    return "(" + trim(sz) + "%)";
}

std::string bolti_bizszam(int64_t korabbi, int ev) {
    return elotag(ev) + shell::strzero(Decimal(static_cast<long long>(korabbi / 2 + 1)), 2);
}

std::string bolti_megjegyzes(int idoszak) {
    if (idoszak == shell::kPeriodCount - 1) return "Bolti kisker. ÁFA";
    return "Bolti kisker. ÁFA (" + std::string(shell::datumint_entries()[size_t(idoszak)]) + ")";
}

Result<Boltiafa> Boltiafa::nyit(const Utak& u) {
    Boltiafa b;
    b.u_ = u;
    auto k = cashbook::evi_kulcsok(u.data, u.ev);
    if (!k) return k.error();
    auto m = shell::Munkatabla::letrehoz({{"afanev", 'C', 10},
                                          {"afaszaz", 'N', 5, 2},
                                          {"afakod", 'N', 2, 0},
                                          {"nyk", 'N', 10, 0},
                                          {"forg", 'N', 10, 0},
                                          {"zk", 'N', 10, 0}},
                                         {}, 1);
    if (!m) return m.error();
    b.munka_.emplace(std::move(*m));
    for (const auto& r : *k)
        VEXO_TRY(b.bkk().append({{"afanev", Value(r.afanev)}, {"afaszaz", Value(r.afaszaz)},
                                 {"afakod", Value(Decimal(r.afakod))}, {"nyk", Value(Decimal(0))},
                                 {"forg", Value(Decimal(0))}, {"zk", Value(Decimal(0))}}));
    VEXO_TRY(b.bkk().go_top());
    {
        auto conf = Cursor::open((u.data / "conf.dbf").string(), OpenMode::ReadOnly);
        if (!conf) return conf.error();
        VEXO_TRY(conf->go_top());
        for (size_t i = 0; i < 4; ++i) {
            b.kodok_.bkb[i] = shell::field_text(*conf, "bkb" + std::to_string(i + 1));
            b.kodok_.bke[i] = shell::field_text(*conf, "bke" + std::to_string(i + 1));
        }
        auto l = conf->get("lambda");
        if (l && l->is_numeric()) b.lambda_ = l->as_decimal();
    }
    int64_t db = 0;
    {
        auto vexo = Cursor::open(u.hova, OpenMode::ReadOnly);
        if (!vexo) return vexo.error();
        std::string e = elotag(u.ev);
        VEXO_TRY(vexo->go_top());
        while (!vexo->eof()) {
            if (shell::field_text(*vexo, "bizszam").rfind(e, 0) == 0) ++db;
            VEXO_TRY(vexo->skip());
        }
    }
    b.bizszam_ = bolti_bizszam(db, u.ev);
    return b;
}

Status Boltiafa::beallit(std::string_view mezo, const Value& v) {
    auto conf = Cursor::open((u_.data / "conf.dbf").string());
    if (!conf) return conf.error();
    VEXO_TRY(conf->go_top());
    if (conf->eof()) return Error(ErrorKind::NotFound, "conf.dbf: nincs beállítási rekord");
    VEXO_TRY(conf->set(mezo, v));
    std::string m = shell::text::lower_ascii(mezo);
    if (m == "lambda" && v.is_numeric()) lambda_ = v.as_decimal();
    for (size_t i = 0; i < 4; ++i) {
        if (m == "bkb" + std::to_string(i + 1)) kodok_.bkb[i] = v.is_text() ? trim(v.text()) : "";
        if (m == "bke" + std::to_string(i + 1)) kodok_.bke[i] = v.is_text() ? trim(v.text()) : "";
    }
    return {};
}

std::optional<std::string> Boltiafa::rovat_nev(const std::string& kod) {
    auto c = Cursor::open((u_.data / "rovatok.dbf").string(), OpenMode::ReadOnly);
    if (!c) return std::nullopt;
    std::string k = trim(kod);
    auto found = c->locate([&](const table::Record& r) {
        Value v;
        return r.get_into(r.schema().find("rovatszam"), v).ok() && v.is_text() && trim(v.text()) == k;
    });
    if (!found || !*found) return std::nullopt;
    return shell::field_text(*c, "rovatnev");
}

std::vector<BkkSor> Boltiafa::sorok() {
    std::vector<BkkSor> out;
    Cursor& c = bkk();
    auto n = [&](const char* f) {
        auto v = c.get(f);
        return v && v->is_numeric() ? v->as_decimal() : Decimal(0);
    };
    for (Status st = c.go_top(); st.ok() && !c.eof(); st = c.skip()) {
        BkkSor s;
        s.afanev = shell::field_text(c, "afanev");
        s.afaszaz = n("afaszaz");
        s.afakod = int(n("afakod").to_int64().value_or(0));
        s.nyk = n("nyk");
        s.forg = n("forg");
        s.zk = n("zk");
        out.push_back(s);
    }
    (void)c.go_top();
    return out;
}

Result<Decimal> Boltiafa::feltolt(const Date& tol, const Date& ig, const cashbook::Haladas& halad) {
    std::vector<BkkSor> s = sorok();
    for (auto& r : s) r.forg = Decimal(0);
    Decimal arbev;
    auto fn = [&](const cashbook::Bejegyzes& b) {
        bolti_hozzaad(s, arbev, b, tol, ig, kodok_);
        return Status{};
    };
    VEXO_TRY(cashbook::konyv_olvas(u_.hova, cashbook::KonyvOlvaso::kDatumok, fn, halad));
    if (!u_.hovas.empty() && std::filesystem::exists(u_.hovas))
        VEXO_TRY(cashbook::konyv_olvas(u_.hovas, cashbook::KonyvOlvaso::kDatumok, fn, halad));
    Cursor& c = bkk();
    uint32_t r = 1;
    for (const auto& sor : s) {
        VEXO_TRY(c.go_to(r++));
        Status st = c.set("forg", Value(sor.forg));
        if (!st.ok()) return shell::sor_tulcsordul(st, "a(z) " + sor.afanev + " sor").error();
    }
    VEXO_TRY(c.go_top());
    return arbev;
}

std::optional<Decimal> Boltiafa::szamol(const Decimal& arbev) { return bolti_ado(sorok(), arbev, lambda_); }

bool Boltiafa::konyvel(const Feladas& f, shell::Prompter& p) {
    fokusz_ = 0;
    if (f.datum.is_empty() || f.datum.year() != u_.ev) {
        p.message(Ikon::Figyelmeztetes, "Hibás adat", shell::hibas_datum(u_.ev));
        fokusz_ = 1;
        return false;
    }
    if (trim(f.kfsz1).empty()) {
        p.message(Ikon::Figyelmeztetes, "Hibás adat", "Adja meg a rovatszámot!");
        fokusz_ = 2;
        return false;
    }
    Status st;
    {
        auto vexo = Cursor::open(u_.hova);
        if (!vexo) st = vexo.error();
        bool volt = false;
        std::string e = elotag(u_.ev);
        if (st.ok()) {
            auto van = vexo->locate([&](const table::Record& r) {
                Value d, b;
                return r.get_into(r.schema().find("datum"), d).ok() && d.type() == ValueType::Date && d.date() == f.datum &&
                       r.get_into(r.schema().find("bizszam"), b).ok() && b.is_text() && b.text().rfind(e, 0) == 0;
            });
            if (!van) st = van.error();
            else volt = *van;
        }
        if (st.ok() && volt &&
            !p.question(Ikon::Figyelmeztetes, "Figyelmeztetés", "Ezen a napon már lett könyvelve bolti ÁFA! Folytatja?", true)) {
            p.message(Ikon::Figyelmeztetes, "Bolti kisker. ÁFA", "Könyvelés nem történt!");
            return false;
        }
        std::optional<Cursor> pb;
        std::optional<cashbook::Penztarak> desks;
        if (st.ok()) {
            auto c = Cursor::open(u_.hovape);
            if (!c) st = c.error();
            else pb.emplace(std::move(*c));
        }
        if (st.ok()) {
            auto d = cashbook::Penztarak::of(*pb);
            if (!d) st = d.error();
            else desks.emplace(std::move(*d));
        }
        if (st.ok()) st = vexo->set_buffering(table::Buffering::TableOptimistic);
        std::optional<Cursor> vexo1;
        if (st.ok()) {
            auto c = vexo->again();
            if (!c) st = c.error();
            else vexo1.emplace(std::move(*c));
        }
        if (st.ok()) {
            // The two entries: revenue lowered by t, output VAT raised by t, both income on "P".
            auto folyt = cashbook::Folytato::kezd(*vexo, *vexo1, *desks, u_.ktar);
            if (!folyt) st = folyt.error();
            for (int k = 0; k < 2 && st.ok(); ++k) {
                cashbook::Tetel t;
                t.bevet = true;
                t.penzkod = "P";
                cashbook::Sor& s = t.sorok[0];
                s.rovat = k == 0 ? trim(kodok_.bke[0]) : trim(f.kfsz1);
                s.oszlop = 1;
                s.afakod = cashbook::kNincsAfa;
                s.netto = k == 0 ? -f.ado : Decimal(0);
                s.afa = k == 0 ? Decimal(0) : f.ado;
                t.osszesit();
                table::FieldValues v = {{"datum", Value(f.datum)},     {"afaesed", Value(f.datum)},
                                        {"bizszam", Value(f.bizx)},    {"szoveg", Value(f.megj)},
                                        {"penzkod", Value("P")},       {"bevet", Value(true)},
                                        {"nettossz", Value(t.nettossz)}, {"afaossz", Value(t.afaossz)},
                                        {"bruttossz", Value(t.bruttossz)}};
                auto l = cashbook::sor_mezok(t.sorok);
                v.insert(v.end(), l.begin(), l.end());
                st = vexo->append(v);
                if (st.ok()) st = (*folyt)->hozzaad(t);
            }
            // Entries dated back among the others: the re-sort puts them in their place.
            if (st.ok()) st = shell::rendezes_jelol(u_.ktar);
            if (st.ok()) st = (*folyt)->ir();
            if (!st.ok()) vexo->revert();
        }
    }
    if (!st.ok()) {
        p.message(Ikon::Figyelmeztetes, "Adathiba",
                  st.error().kind == ErrorKind::Conflict ? cashbook::kAdathiba : "Könyvelés nem történt!\n" + st.error().message);
        return false;
    }
    // The desk "P" moves by −t and +t: its balance stays. The re-sort makes everything consistent.
    Status r = cashbook::rendezes({u_.hova, u_.hovape, u_.ktar});
    if (!r.ok()) p.message(Ikon::Hiba, "HIBA", r.error().message);
    p.message(Ikon::Figyelmeztetes, "Bolti kisker. ÁFA", "Az ÁFA lekönyvelve!");
    return true;
}

}  // namespace vexo::vat
