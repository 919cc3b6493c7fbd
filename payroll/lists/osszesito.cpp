/*
 * Builds the rows of a payroll summary and fills their twelve months and totals. Rows come either
 * from the records themselves, one for each income or benefit title met, or from a template table
 * whose rows carry expressions. The expressions are compiled against a context of related tables
 * and summed in one pass per source table. Monthly and period evaluation clear the rows from the
 * given index on, so generated rows must lie before it, and the later corrections and merges work
 * on months already filled. A faulty template row is told in the Uzenetek and the others go on; a
 * failing table read ends the run.
 */
#include "payroll/lists/osszesito.h"
#include "payroll/lists/mezok.h"

#include <array>
#include <functional>
#include <memory>

#include "payrollcore/loader/line_fields.h"
#include "payroll/reference/beratlstat.h"
#include "platform/core/path.h"
#include "platform/core/whole.h"
#include "platform/expr/expr.h"
#include "platform/tableexpr/relation.h"
#include "platform/tableexpr/tableexpr.h"
#include "platform/years/evtabla.h"
#include "shell/exprfunctions.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace vexo::payroll::lists {

using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

constexpr const char* kJovOsszesen = "Összevont adóalapba számító jövedelmek összesen";
constexpr const char* kBkjOsszesen = "Béren kívüli juttatások összesen";

std::string sor_hiba(std::string_view fajl, const Sor& s, std::string_view szoveg) {
    return "A(z) " + std::string(fajl) + " " + std::to_string(s.sablonsor) + ". sora (" + trim(s.megnev) +
           "): " + std::string(szoveg);
}

// Rows by their trimmed name over the whole work table, the first row of a name.
class Nevmutato {
public:
    explicit Nevmutato(std::vector<Sor>& sorok) : sorok_(sorok) {
        for (size_t i = 0; i < sorok.size(); ++i) index_.emplace(trim(sorok[i].megnev), i);
    }
    // Gives an index, not a reference: appending a new name may move the whole vector, which would
    // leave references to earlier rows dangling. The new name is indexed at once, so the next
    // record with it finds the same row.
    size_t sor(const std::string& nev) {
        auto it = index_.find(nev);
        if (it != index_.end()) return it->second;
        Sor s;
        s.megnev = nev;
        sorok_.push_back(std::move(s));
        index_.emplace(nev, sorok_.size() - 1);
        return sorok_.size() - 1;
    }

private:
    std::vector<Sor>& sorok_;
    std::unordered_map<std::string, size_t> index_;
};

// `ho` must be 1-12, as honap_ha gives it after its zero is ruled out. Month and total grow
// together, so the total stays the sum of the months: 500 for month 3 goes to h[2] and to osszeg.
void hozzaad(Sor& s, int ho, const Decimal& d) {
    s.h[size_t(ho - 1)] += d;
    s.osszeg += d;
}

// The month of a record when it counts (1-12 and its employee concerned), else 0.
int honap_ha(const table::Record& r, int fho, int fsorsz, const Jelolt& jelolt) {
    // A table without the month field reads as month 0 here, so none of its records count.
    const int64_t ho = vexo::int_of(szam_of(mezo(r, fho)));
    if (ho < 1 || ho > 12) return 0;
    // An empty `jelolt` means no selection, and every employee counts.
    if (jelolt && !jelolt(szam_of(mezo(r, fsorsz)))) return 0;
    return int(ho);
}

// The evaluation context of one source table: its current record, its relations, the
// settings record, the program's functions and variables.
struct Kornyezet {
    // Members are destroyed in reverse order, so the scope goes before the sources it was given,
    // and those before the cursor. The source of the current record is made over the cursor held
    // in this struct, so epit must run where the struct stays; ertekel keeps it in its local array
    // for the whole evaluation.
    std::optional<Cursor> c;
    std::unique_ptr<tableexpr::CursorSource> sajat;
    std::unique_ptr<tableexpr::RelationSource> alkalm, berstat, berjov, catorzs, alkalm2;
    std::unique_ptr<tableexpr::CursorSource> berbeall;
    std::unique_ptr<shell::GlobalsSource> valtozok;
    expr::Scope scope;

    // `dolgozo`: the record names its employee by `sorsz` (payroll, income lines).
    Status epit(Cursor& forras, const char* alias, Forrasok& f, bool jovvel, bool dolgozo = true) {
        // The pass moves a cursor of its own, taken from the shared table, so the position of the
        // one in Forrasok is not what the loop depends on.
        auto own = forras.again();
        if (!own) return own.error();
        c = std::move(*own);
        VEXO_TRY(c->set_order(""));
        sajat = std::make_unique<tableexpr::CursorSource>(*c);
        scope.set_current(sajat.get());
        scope.add_alias(alias, *sajat);
        if (dolgozo && f.alkalm) {
            auto a = tableexpr::RelationSource::make(*f.alkalm, {"sorsz"}, *sajat, {"sorsz"});
            if (!a) return a.error();
            alkalm = std::move(*a);
            scope.add_alias("alkalm", *alkalm);
            if (f.berstat) {
                // The status hangs on the employee, not on the record: `sorsz` of the record finds
                // the employee, whose `alkstat` then finds the status row. Without an employee
                // table neither alias is registered.
                auto s = tableexpr::RelationSource::make(*f.berstat, {"skod"}, *alkalm, {"alkstat"});
                if (!s) return s.error();
                berstat = std::move(*s);
                scope.add_alias("berstat", *berstat);
            }
        }
        if (jovvel && f.berjov) {
            // Matched by employee and month together, so that a payroll record sees the income
            // line of its own month and not that of another one.
            auto j = tableexpr::RelationSource::make(*f.berjov, {"sorsz", "ho"}, *sajat, {"sorsz", "ho"});
            if (!j) return j.error();
            berjov = std::move(*j);
            scope.add_alias("berjov", *berjov);
        }
        // A car's month sees the car's register record.
        if (std::string_view(alias) == "caber" && f.catorzs) {
            auto t = tableexpr::RelationSource::make(*f.catorzs, {"rendszam"}, *sajat, {"rendszam"});
            if (!t) return t.error();
            catorzs = std::move(*t);
            scope.add_alias("catorzs", *catorzs);
        }
        // A simplified-employment month sees its employee by `azonosito`.
        if (std::string_view(alias) == "alkmv" && f.alkalm) {
            auto a = tableexpr::RelationSource::make(*f.alkalm, {"sorsz"}, *sajat, {"azonosito"});
            if (!a) return a.error();
            alkalm2 = std::move(*a);
            scope.add_alias("alkalm2", *alkalm2);
        }
        if (f.berbeall) {
            berbeall = std::make_unique<tableexpr::CursorSource>(*f.berbeall);
            scope.add_alias("berbeall", *berbeall);
        }
        valtozok = std::make_unique<shell::GlobalsSource>(shell::globals());
        scope.set_variables(valtozok.get());
        scope.set_functions(&shell::shell_functions());
        return {};
    }
};

// A Feladat after compilation. The row is kept by its index in the row vector. `feltetel` is empty
// when the row has no filter, and also for the car, phone and representation tables, where the
// filter is not applied.
struct Forditott {
    size_t sor;
    expr::Expression osszeg;
    std::optional<expr::Expression> feltetel;
};

}  // namespace

void Uzenetek::add(std::string szoveg) {
    // A text already held is dropped, so evaluating the same rows again does not repeat its
    // messages.
    for (const auto& s : sorok_)
        if (s == szoveg) return;
    sorok_.push_back(std::move(szoveg));
}

void Uzenetek::sablon_hianyzik(const Error& e) {
    add(e.message);
    // Kept apart from the list of messages, with the consequence spelled out, since this failure
    // concerns the whole summary and not one row.
    hiany_ = e.message + " Az összesítő ezért hiányos: a sablon sorai (az adók és a járulékok) nem szerepelnek benne.";
}

Result<std::vector<Sor>> sablon_betolt(const std::filesystem::path& dbf) {
    const std::string nev = dbf.filename().string();
    if (!exists_nocase(dbf.string())) return Error(ErrorKind::NotFound, "Hiányzik a(z) " + nev + " bérösszesítő sablon.");
    auto c = Cursor::open(dbf.string(), OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, "A(z) " + nev + " bérösszesítő sablon nem olvasható: " + c.error().message);
    const table::Schema& s = c->schema();
    auto i = [&](const char* n) { return s.find(n); };
    // A column the template does not have reads as empty text or false, because mezo gives an
    // empty value for a negative index. Such a template still loads, and its rows just lack that
    // expression or flag.
    const int fm = i("megnev"), fa = i("adonemkod"), fb = i("berbmezo"), fo = i("osszesit"), fo2 = i("osszesit2"),
              ff = i("feltetel"),
              ft = i("bertikfelt"), fsz = i("bszlaszam"), fos = i("osszegsor"), fk = i("kerekiteni"), ffi = i("fizetendo"),
              fca = i("caosszesit"), fte = i("teosszesit"), fre = i("reosszesit"), fef = i("efosszesit");
    auto logikai = [](const Value& v) { return v.type() == ValueType::Logical && v.logical(); };
    std::vector<Sor> sorok;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        table::Record r = c->record();
        Sor x;
        // The record number is what sor_hiba prints, so that a message leads to the template row
        // at fault even after the rows have been placed behind generated ones.
        x.sablonsor = int(c->recno());
        x.megnev = trim(szoveg_of(mezo(r, fm)));
        x.adonemkod = trim(szoveg_of(mezo(r, fa)));
        x.berbmezo = trim(szoveg_of(mezo(r, fb)));
        x.osszesit = trim(szoveg_of(mezo(r, fo)));
        x.osszesit2 = trim(szoveg_of(mezo(r, fo2)));
        x.feltetel = trim(szoveg_of(mezo(r, ff)));
        x.bertikfelt = trim(szoveg_of(mezo(r, ft)));
        x.bszlaszam = trim(szoveg_of(mezo(r, fsz)));
        x.caosszesit = trim(szoveg_of(mezo(r, fca)));
        x.teosszesit = trim(szoveg_of(mezo(r, fte)));
        x.reosszesit = trim(szoveg_of(mezo(r, fre)));
        x.efosszesit = trim(szoveg_of(mezo(r, fef)));
        x.osszegsor = logikai(mezo(r, fos));
        x.kerekiteni = logikai(mezo(r, fk));
        x.fizetendo = logikai(mezo(r, ffi));
        sorok.push_back(std::move(x));
        VEXO_TRY(c->skip());
    }
    return sorok;
}

Result<Forrasok> Forrasok::nyit(const std::string& ktar, int ev, const std::string& beallitas) {
    Forrasok f;
    // The payroll table of the year is the one table that must exist. The others may be absent and
    // then stay empty optionals, which the evaluation checks before use; a table that exists but
    // does not open is still an error.
    VEXO_TRY(megnyit(ktar + "/" + payroll_table(ev) + ".dbf", f.ber, OpenMode::ReadOnly, true));
    VEXO_TRY(megnyit(ktar + "/berjov.dbf", f.berjov, OpenMode::ReadOnly, false));
    VEXO_TRY(megnyit(ktar + "/alkalm.dbf", f.alkalm, OpenMode::ReadOnly, false));
    // Looked up without the `ktar` folder, unlike the tables of the books around it.
    VEXO_TRY(megnyit("berstat.dbf", f.berstat, OpenMode::ReadOnly, false));
    if (!beallitas.empty()) VEXO_TRY(megnyit(beallitas, f.berbeall, OpenMode::ReadOnly, false));
    // The settings are read from the current record, and neither kulcsok nor epit moves this
    // cursor, so it has to be placed here.
    if (f.berbeall) VEXO_TRY(f.berbeall->go_top());
    for (auto [nev, c] : {std::pair{"caber", &f.caber}, std::pair{"catorzs", &f.catorzs}, std::pair{"telber", &f.telber},
                          std::pair{"repiber", &f.repiber}, std::pair{"alkmv", &f.alkmv}})
        VEXO_TRY(megnyit(ktar + "/" + nev + ".dbf", *c, OpenMode::ReadOnly, false));
    return f;
}

int egyszerusitett_tol(int ev) { return years::legkozelebbi(ev).egysz_osszesito_tol; }

// The name is trimmed but the code goes in as it stands: "Jutalom  " with code "12" gives "Jutalom
// (12)". Two titles of the same name but different codes therefore get separate rows.
std::string kulcs(std::string_view nev, std::string_view kod) { return trim(nev) + " (" + std::string(kod) + ")"; }

// The sum goes to the row right after the range, which must already exist; without it nothing
// happens. For 5 and 7, rows 5, 6 and 7 are added into row 8, whose earlier amounts are replaced.
void osszesit(std::vector<Sor>& sorok, size_t mettol, size_t meddig) {
    if (meddig + 1 >= sorok.size()) return;
    Sor& cel = sorok[meddig + 1];
    cel.h = {};
    cel.osszeg = Decimal(0);
    for (size_t i = mettol; i <= meddig; ++i) {
        for (size_t m = 0; m < 12; ++m) cel.h[m] += sorok[i].h[m];
        cel.osszeg += sorok[i].osszeg;
    }
}

namespace {

// The fields of one amount of a record: the amount, its title's name and code.
using TetelMezok = std::array<int, 3>;

// A section of generated rows: from each record of `c` the list takes, every amount of `mezok`
// (looked up in the table's schema) that is not zero goes to the row of its title's key, a row
// of a new key appended; then the section's total row `osszesen` below them. A table not open
// gives only the total.
Status szakasz(std::vector<Sor>& sorok, std::optional<Cursor>& c, const Jelolt& jelolt,
               const std::function<std::vector<TetelMezok>(const table::Schema&)>& mezok, const char* osszesen) {
    const size_t tol = sorok.size();
    if (c) {
        Nevmutato nevek(sorok);
        const table::Schema& s = c->schema();
        const int fho = s.find("ho"), fsorsz = s.find("sorsz");
        const std::vector<TetelMezok> tetelek = mezok(s);
        VEXO_TRY(c->set_order(""));
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            table::Record r = c->record();
            if (int ho = honap_ha(r, fho, fsorsz, jelolt))
                for (const TetelMezok& m : tetelek) {
                    const Decimal o = szam_of(mezo(r, m[0]));
                    // Tested before the row is looked up, because the lookup appends a row for a
                    // new key; a title with nothing but zero amounts must not get one.
                    if (o.is_zero()) continue;
                    hozzaad(sorok[nevek.sor(kulcs(szoveg_of(mezo(r, m[1])), szoveg_of(mezo(r, m[2]))))], ho, o);
                }
            VEXO_TRY(c->skip());
        }
    }
    // Taken before the total row is appended, so the summed range ends at the last generated row.
    const size_t ig = sorok.size();
    Sor ossz;
    ossz.megnev = osszesen;
    ossz.osszegsor = true;
    sorok.push_back(std::move(ossz));
    // A section without rows keeps a total of zero. With no rows at all, `ig - 1` would wrap
    // around to a huge index, so the test must come before the subtraction.
    if (ig > tol) osszesit(sorok, tol, ig - 1);
    return {};
}

}  // namespace

Status generalt_sorok(std::vector<Sor>& sorok, Forrasok& f, const Jelolt& jelolt) {
    // Income lines; lines 11-12 count their revenue.
    VEXO_TRY(szakasz(
        sorok, f.berjov, jelolt,
        [](const table::Schema& s) {
            const IncomeLineFields sor(s);
            std::vector<TetelMezok> m;
            // The index is zero-based: n = 9 still takes jov[9], while n = 10 and 11 take bev[0]
            // and bev[1]. Name and code come from the same n in either case.
            for (size_t n = 0; n < 12; ++n) m.push_back({n < 10 ? sor.jov[n] : sor.bev[n - 10], sor.jcn[n], sor.jc[n]});
            return m;
        },
        kJovOsszesen));
    // Fringe benefits.
    return szakasz(
        sorok, f.ber, jelolt,
        [](const table::Schema& s) {
            std::vector<TetelMezok> m;
            for (const char* elo : {"", "n"})
                for (int i = 1; i <= 3; ++i) {
                    // For the prefix "n" and i = 2 the fields are nnao2, nnajn2 and nnaj2. Where a
                    // payroll table has no such amount column, the amount reads as zero and
                    // szakasz passes over it.
                    const std::string n = std::to_string(i);
                    m.push_back({s.find(std::string(elo) + "nao" + n), s.find(std::string(elo) + "najn" + n),
                                 s.find(std::string(elo) + "naj" + n)});
                }
            return m;
        },
        kBkjOsszesen);
}

bool sablon_hozzafuz(std::vector<Sor>& sorok, Forrasok& f, const std::string& sablon, Uzenetek& u) {
    // The size before the insertion marks the first template row, so that kulcsok leaves the
    // generated rows alone.
    const size_t elso = sorok.size();
    auto t = sablon_betolt(sablon);
    if (!t) {
        u.sablon_hianyzik(t.error());
        // The rows are unchanged at this point, so a caller can go on with the generated ones. The
        // reason is in `u`, not in the return value.
        return false;
    }
    sorok.insert(sorok.end(), t->begin(), t->end());
    kulcsok(sorok, elso, f, sablon, u);
    return true;
}

void kulcsok(std::vector<Sor>& sorok, size_t tol, Forrasok& f, std::string_view sablon, Uzenetek& u) {
    for (size_t i = tol; i < sorok.size(); ++i) {
        Sor& s = sorok[i];
        const std::string b = trim(s.berbmezo);
        if (b.empty()) continue;
        // `berbmezo` holds either the rate itself or the name of a settings field, told apart by
        // its first character: "27" is taken as 27, while a text starting with a letter is looked
        // up in the settings. A number that does not parse gives 0.
        if (b[0] >= '0' && b[0] <= '9') {
            s.szazalek = Decimal::parse(b).value_or(Decimal(0));
            continue;
        }
        // Set before the lookups, so a row whose setting cannot be found has a rate of zero beside
        // its message and not an earlier value.
        s.szazalek = Decimal(0);
        if (!f.berbeall) {
            u.add(sor_hiba(sablon, s, "a bérszámfejtési beállítások táblája hiányzik"));
            continue;
        }
        auto v = f.berbeall->get(b);
        if (!v) {
            u.add(sor_hiba(sablon, s, "a beállításokban nincs " + b + " mező"));
            continue;
        }
        s.szazalek = szam_of(*v);
    }
}

namespace {

// The tables a row's expression is summed over.
enum class Forras { Ber, Jov, Cegauto, Telefon, Repr, Egysz };

// One sum of a row: its expression over one source table.
struct Feladat {
    size_t sor;
    std::string kif;
    Forras forras;
};

// Where a record's sums go: with `egyben` every month tol..ig into one bucket (the period's
// total), otherwise each month into its own.
struct Kosarak {
    int tol = 1, ig = 12;
    bool egyben = false;
    // Gives -1 for a month outside the period. For months 4-6, May goes to bucket 0 with `egyben`
    // and to bucket 4 without it, and July gives -1 in both cases.
    int kosar(int ho) const { return ho < tol || ho > ig ? -1 : egyben ? 0 : ho - 1; }
};

// The sums of the tasks added to their rows' months (and totals): every expression compiled
// once, one pass per source table. The payroll and the income lines count the ticked
// employees under the row's filter; the other tables every record of the month.
Status ertekel(std::vector<Sor>& sorok, const std::vector<Feladat>& feladatok, Forrasok& f, const Jelolt& jelolt,
               std::string_view sablon, Uzenetek& u, const Kosarak& k = {}, int egysz_tol = 1) {
    // `hiany` is the message for a table that is not open; null means that its absence is normal
    // and is not told.
    struct Tabla {
        Forras forras;
        Cursor* c;
        const char* alias;
        const char* hiany;
        Kornyezet korny;
        std::vector<Forditott> sorai;
        bool epult = false;
    };
    // The order must follow the enum Forras, because a task finds its table by the enum's value as
    // an index.
    Tabla tablak[] = {{Forras::Ber, f.ber ? &*f.ber : nullptr, "ber", "a bértábla hiányzik", {}, {}},
                      {Forras::Jov, f.berjov ? &*f.berjov : nullptr, "berjov", "a berjov.dbf tábla hiányzik", {}, {}},
                      {Forras::Cegauto, f.caber ? &*f.caber : nullptr, "caber", nullptr, {}, {}},
                      {Forras::Telefon, f.telber ? &*f.telber : nullptr, "telber", nullptr, {}, {}},
                      {Forras::Repr, f.repiber ? &*f.repiber : nullptr, "repiber", nullptr, {}, {}},
                      {Forras::Egysz, f.alkmv ? &*f.alkmv : nullptr, "alkmv", nullptr, {}, {}}};
    for (const Feladat& fe : feladatok) {
        Sor& s = sorok[fe.sor];
        Tabla& t = tablak[int(fe.forras)];
        if (!t.c) {
            // A month table the books do not keep adds nothing.
            if (t.hiany) u.add(sor_hiba(sablon, s, t.hiany));
            continue;
        }
        const bool dolgozo = fe.forras == Forras::Ber || fe.forras == Forras::Jov;
        // Built at the first task that needs the table, so a table without tasks costs neither a
        // second cursor nor relations.
        if (!t.epult) {
            VEXO_TRY(t.korny.epit(*t.c, t.alias, f, fe.forras == Forras::Ber, dolgozo));
            t.epult = true;
        }
        auto e = expr::Expression::compile(fe.kif, t.korny.scope);
        if (!e) {
            // This drops the one task: the sums of the same row over other tables are still made.
            u.add(sor_hiba(sablon, s, e.error().message));
            continue;
        }
        std::optional<expr::Expression> feltetel;
        if ((dolgozo || fe.forras == Forras::Egysz) && !trim(s.feltetel).empty()) {
            auto ff = expr::Expression::compile(trim(s.feltetel), t.korny.scope);
            if (!ff) {
                u.add(sor_hiba(sablon, s, ff.error().message));
                // A row whose filter does not compile is left out of this table's sum altogether,
                // since summing it without the filter would count records it was meant to exclude.
                continue;
            }
            feltetel = std::move(*ff);
        }
        t.sorai.push_back({fe.sor, std::move(*e), std::move(feltetel)});
    }
    std::vector<std::array<Decimal, 12>> kosar(sorok.size());
    // Kept by row and not cleared between tables: a row that failed while one table was read is
    // skipped in the tables after it too, and its fault is told once instead of for every record.
    // What earlier tables gave it stays.
    std::vector<bool> hibas(sorok.size(), false);
    for (Tabla& t : tablak) {
        if (t.sorai.empty()) continue;
        const bool dolgozo = t.forras == Forras::Ber || t.forras == Forras::Jov;
        // This must be the context's own cursor: the compiled expressions read the record it
        // stands on and follow the relations from there.
        Cursor& c = *t.korny.c;
        const int fho = c.schema().find("ho"), fsorsz = c.schema().find("sorsz");
        VEXO_TRY(c.go_top());
        while (!c.eof()) {
            // For the month tables an empty selection is passed, so the ticks on employees have no
            // effect on them.
            int ho = honap_ha(c.record(), fho, fsorsz, dolgozo ? jelolt : Jelolt());
            // Simplified employment counts from a given month on: with 7, the records of January
            // to June are dropped here.
            if (t.forras == Forras::Egysz && ho < egysz_tol) ho = 0;
            const int kk = ho ? k.kosar(ho) : -1;
            if (kk >= 0)
                for (Forditott& x : t.sorai) {
                    if (hibas[x.sor]) continue;
                    if (x.feltetel) {
                        auto ok = x.feltetel->evaluate();
                        if (!ok || ok->type() != ValueType::Logical) {
                            hibas[x.sor] = true;
                            u.add(sor_hiba(sablon, sorok[x.sor], ok ? "a feltétel nem logikai értékű" : ok.error().message));
                            continue;
                        }
                        if (!ok->logical()) continue;
                    }
                    auto v = x.osszeg.evaluate();
                    if (!v || !v->is_numeric()) {
                        hibas[x.sor] = true;
                        u.add(sor_hiba(sablon, sorok[x.sor], v ? "az összeg nem szám" : v.error().message));
                        continue;
                    }
                    kosar[x.sor][size_t(kk)] += v->as_decimal();
                }
            VEXO_TRY(c.skip());
        }
        // Each table's sums are stored rounded, once per month (or period) and table.
        for (const Forditott& x : t.sorai) {
            if (hibas[x.sor]) continue;  // the row counts what it held
            for (size_t m = 0; m < 12; ++m) {
                // Amounts are added unrounded and rounded here, so the order of the tables matters
                // only for messages, not for cents: 100.4 from payroll and 50.4 from cars give 100
                // + 50 = 150, not 151.
                const Decimal d = kosar[x.sor][m].round(0);
                // The buckets are shared by all the tables, so they are emptied here; otherwise
                // the next table would add this sum once more.
                kosar[x.sor][m] = Decimal(0);
                // For a period there is no month to book to: the months stay zero and the sum goes
                // to the total alone.
                if (!k.egyben) sorok[x.sor].h[m] += d;
                sorok[x.sor].osszeg += d;
            }
        }
    }
    return {};
}

// The tasks of rows tol..: their payroll (or income-lines) sums and, as `r` allows, those of
// the month tables; the rows' months and totals cleared.
std::vector<Feladat> feladatok(std::vector<Sor>& sorok, size_t tol, const Reszek& r) {
    std::vector<Feladat> fe;
    for (size_t i = tol; i < sorok.size(); ++i) {
        Sor& s = sorok[i];
        // Cleared for every row from `tol` on, also for those without an expression, because
        // ertekel adds to what it finds and a second evaluation would otherwise double the
        // amounts.
        s.h = {};
        s.osszeg = Decimal(0);
        const std::string kif = trim(s.osszesit);
        // With `jovedelem` set, an expression beginning with "BERJOV." runs over the income lines
        // themselves. Without it, it runs over the payroll records, where epit offers berjov as a
        // relation by employee and month. The prefix is matched in capitals.
        if (!kif.empty()) fe.push_back({i, kif, r.jovedelem && kif.starts_with("BERJOV.") ? Forras::Jov : Forras::Ber});
        if (r.cegauto && !trim(s.caosszesit).empty()) fe.push_back({i, trim(s.caosszesit), Forras::Cegauto});
        if (r.telefon && !trim(s.teosszesit).empty()) fe.push_back({i, trim(s.teosszesit), Forras::Telefon});
        if (r.reprezentacio && !trim(s.reosszesit).empty()) fe.push_back({i, trim(s.reosszesit), Forras::Repr});
        // A starting month above 12 means that the year has no such month, so no task is made.
        if (r.egyszerusitett && r.egyszerusitett_tol <= 12 && !trim(s.efosszesit).empty())
            fe.push_back({i, trim(s.efosszesit), Forras::Egysz});
    }
    return fe;
}

}  // namespace

Status havi_ertekeles(std::vector<Sor>& sorok, size_t tol, Forrasok& f, const Jelolt& jelolt, std::string_view sablon,
                      Uzenetek& u, const Reszek& r) {
    return ertekel(sorok, feladatok(sorok, tol, r), f, jelolt, sablon, u, {}, r.egyszerusitett_tol);
}

// The sum of the whole period is rounded once per table, so it can differ from the rounded months
// added up: 0.4 in each of three months gives 1 here, but three zeros by month.
Status idoszak_ertekeles(std::vector<Sor>& sorok, size_t tol, Forrasok& f, const Jelolt& jelolt, int tol_ho, int ig_ho,
                         std::string_view sablon, Uzenetek& u, const Reszek& r) {
    return ertekel(sorok, feladatok(sorok, tol, r), f, jelolt, sablon, u, Kosarak{tol_ho, ig_ho, true},
                   r.egyszerusitett_tol);
}

// Evaluates the rows for a single employee, with `osszesit` over payroll and `osszesit2` over the
// income lines. Unlike the other two evaluations it does not clear the rows, so they must come in
// with zero months and totals.
Status karton_ertekeles(std::vector<Sor>& sorok, size_t tol, Forrasok& f, const Decimal& sorsz, std::string_view sablon,
                        Uzenetek& u) {
    std::vector<Feladat> fe;
    for (size_t i = tol; i < sorok.size(); ++i) {
        if (!trim(sorok[i].osszesit).empty()) fe.push_back({i, trim(sorok[i].osszesit), Forras::Ber});
        if (!trim(sorok[i].osszesit2).empty()) fe.push_back({i, trim(sorok[i].osszesit2), Forras::Jov});
    }
    return ertekel(sorok, fe, f, [sorsz](const Decimal& s) { return s == sorsz; }, sablon, u);
}

// Must come after the monthly evaluation, which clears the rows and would wipe out what is added
// here. The two steps are independent: the amounts of `mvalljarkk` are added whatever the year,
// while the zeroing depends on the year and on `korona`.
Status korona_kiigazitas(std::vector<Sor>& sorok, Forrasok& f, const Jelolt& jelolt, int ev, bool korona) {
    // Names are compared whole, so "Szakképzési hozzájárulás" does not find the row that ends in
    // "(számított)". The pointers stay valid because no row is appended in this function.
    auto sor = [&](std::string_view nev) -> Sor* {
        for (Sor& s : sorok)
            if (trim(s.megnev) == nev) return &s;
        return nullptr;
    };
    Sor* szamitott = sor("Szakképzési hozzájárulás (számított)");
    Sor* kedv = sor("Szakképzési hozzájárulás (korona kedv.)");
    if (f.berjov && (szamitott || kedv)) {
        Cursor& c = *f.berjov;
        const table::Schema& s = c.schema();
        const int fho = s.find("ho"), fsorsz = s.find("sorsz"), fkk = s.find("mvalljarkk");
        if (fkk >= 0) {
            VEXO_TRY(c.set_order(""));
            VEXO_TRY(c.go_top());
            while (!c.eof()) {
                table::Record r = c.record();
                const Decimal d = szam_of(mezo(r, fkk));
                if (int ho = honap_ha(r, fho, fsorsz, jelolt); ho && !d.is_zero())
                    for (Sor* x : {szamitott, kedv})
                        if (x) hozzaad(*x, ho, d);
                VEXO_TRY(c.skip());
            }
        }
    }
    if (!years::legkozelebbi(ev).korona_sorok_nullazva || !korona) return {};
    for (const char* nev : {"KIVA összege a Tbj. járulékalap alapján (!)", "KIVA kedvezmények összesen koronavírus kedv.",
                            "Kedv. csökk. Tbj. szerinti (KIVA) jár.a. koronavírus kedv.", "Szakképzési hozzájárulás"}) {
        Sor* x = sor(nev);
        if (!x) continue;
        // Indexes 2 to 5 are March to June. The total is then added up again from the twelve
        // months, so that it agrees with what is left.
        for (size_t m = 2; m <= 5; ++m) x->h[m] = Decimal(0);
        x->osszeg = Decimal(0);
        for (const Decimal& d : x->h) x->osszeg += d;
    }
    return {};
}

std::vector<Osszevonas> osszevonasok(int ev, bool uj, bool evas) {
    const years::Ev& e = years::legkozelebbi(ev);
    std::vector<Osszevonas> r;
    // The two SZKJ rules exclude each other through `evas`. The order of the list counts as well,
    // since osszevon applies the first rule that fits a row.
    if (evas && e.szkj_negyedev) r.push_back({Valaszt::BerbmezoKezd, "SZKJ", Gyujtes::Negyedev});
    if (!uj && !evas && e.szkj_felev) r.push_back({Valaszt::BerbmezoKezd, "SZKJ", Gyujtes::Felev});
    r.push_back({Valaszt::NevKezd, "Cégautóadó", Gyujtes::Negyedev});
    if (uj && e.kiva_negyedev) r.push_back({Valaszt::BertikfeltKezd, "KIVA", Gyujtes::Negyedev});
    return r;
}

void osszevon(std::vector<Sor>& sorok, const std::vector<Osszevonas>& szabalyok) {
    for (Sor& s : sorok)
        for (const Osszevonas& o : szabalyok) {
            const std::string& mezo = o.mi == Valaszt::BerbmezoKezd ? s.berbmezo
                                      : o.mi == Valaszt::NevKezd     ? s.megnev
                                                                     : s.bertikfelt;
            if (!trim(mezo).starts_with(o.szoveg)) continue;
            const size_t hossz = o.mikor == Gyujtes::Negyedev ? 3 : 6;
            for (size_t tol = 0; tol < 12; tol += hossz) {
                Decimal d;
                for (size_t m = tol; m < tol + hossz; ++m) {
                    d += s.h[m];
                    s.h[m] = Decimal(0);
                }
                // The last month of the span gets the whole sum: quarterly amounts of 100, 200 and
                // 300 become 0, 0 and 600 in March, and half-yearly ones gather in June and
                // December. The row's total is not touched, as the sum of its months stays the
                // same.
                s.h[tol + hossz - 1] = d;
            }
            break;  // a row is merged once
        }
}

Result<table::Cursor> munkatabla(const std::vector<Sor>& sorok, int honap) {
    std::vector<table::FieldDef> defs = {{"megnev", 'C', 60},    {"adonemkod", 'C', 3},   {"berbmezo", 'C', 10},
                                         {"osszesit", 'C', 250}, {"osszesit2", 'C', 200}, {"feltetel", 'C', 150},
                                         {"bertikfelt", 'C', 100}, {"bszlaszam", 'C', 50}, {"osszegsor", 'L', 1},
                                         {"kerekiteni", 'L', 1}, {"fizetendo", 'L', 1},   {"szazalek", 'N', 6, 2},
                                         {"caosszesit", 'C', 100}, {"teosszesit", 'C', 100}, {"reosszesit", 'C', 100},
                                         {"efosszesit", 'C', 100}};
    // Pads the month to two digits, giving h01 to h12; the field definitions and the values below
    // both use it, so the names agree.
    auto hnev = [](int m) { return (m < 10 ? "h0" : "h") + std::to_string(m); };
    for (int m = 1; m <= 12; ++m) defs.push_back({hnev(m), 'N', 10, 0});
    defs.push_back({"osszeg", 'N', 10, 0});
    // The amount of the chosen month, repeated in a field of its own so that its name does not
    // depend on the month. It is zero when `honap` is outside 1-12.
    defs.push_back({"nyosszeg", 'N', 10, 0});
    auto out = uj_munkatabla(defs);
    if (!out) return out.error();
    for (const Sor& s : sorok) {
        table::FieldValues v = {{"megnev", Value(s.megnev)},         {"adonemkod", Value(s.adonemkod)},
                                {"berbmezo", Value(s.berbmezo)},     {"osszesit", Value(s.osszesit)},
                                {"osszesit2", Value(s.osszesit2)},   {"feltetel", Value(s.feltetel)},
                                {"bertikfelt", Value(s.bertikfelt)}, {"bszlaszam", Value(s.bszlaszam)},
                                {"osszegsor", Value(s.osszegsor)},   {"kerekiteni", Value(s.kerekiteni)},
                                {"fizetendo", Value(s.fizetendo)},   {"szazalek", Value(s.szazalek)},
                                {"osszeg", Value(s.osszeg)},         {"caosszesit", Value(s.caosszesit)},
                                {"teosszesit", Value(s.teosszesit)}, {"reosszesit", Value(s.reosszesit)},
                                {"efosszesit", Value(s.efosszesit)},
                                {"nyosszeg", Value(honap >= 1 && honap <= 12 ? s.h[size_t(honap - 1)] : Decimal(0))}};
        for (int m = 1; m <= 12; ++m) v.emplace_back(hnev(m), Value(s.h[size_t(m - 1)]));
        VEXO_TRY(out->append(v));
    }
    VEXO_TRY(out->go_top());
    return out;
}

// Rounds the months to thousands in place, carrying the remainder forward so that the total stays
// within 500 of the exact sum. Three months of 1400 become 1000, 2000 and 1000: the second rounds
// 2800 - 1000 = 1800, the third 4200 - 3000 = 1200. Rounded one by one they would give 3000
// instead of 4000.
Decimal ezerre(std::array<Decimal, 12>& h) {
    Decimal pontos, kerekitett;
    for (Decimal& m : h) {
        // An empty month stays empty; the remainder waits for the next month that has an amount.
        if (m.is_zero()) continue;
        pontos += m;
        Decimal uj = ((pontos - kerekitett) / Decimal(1000)).round(0) * Decimal(1000);
        m = uj;
        kerekitett += uj;
    }
    return kerekitett;
}

}  // namespace vexo::payroll::lists
