/*
 * Builds the rule tables by which the yearly summary is summed, and keeps the summary's field list
 * with a lookup by name. No amount is added up here: small helpers turn space-separated field
 * names and a range of years into rules, and three builders collect these into one table each. Two
 * builders start from a shared block and add where they differ, while the third lists its own
 * rules. The tables, the field list and the name index are function-local statics, made on first
 * use and constant afterwards, so the references and views handed out stay valid.
 */
#include "payrollcore/osszesit/osszesit.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <sstream>

namespace vexo::payroll::printlist {

namespace {

using Mod = Szabaly::Mod;
using Tabla = Szabaly::Tabla;

// Splits at any run of whitespace, so double or trailing spaces give no empty names, and a blank
// string gives an empty list.
std::vector<std::string> szavak(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Each field of the list plus the payroll field of the same name, in the books [tol, ig).
void azonos(std::vector<Szabaly>& v, std::string_view mezok, int tol = 0, int ig = 0,
            Tabla t = Tabla::Ber) {
    // The one name serves as both target and only source. The table `t` matters for the source
    // alone: the target is a summary field in either case.
    for (auto& m : szavak(mezok)) v.push_back({m, Mod::Osszeg, t, {m}, tol, ig});
}

// A field plus the fields given.
void ossz(std::vector<Szabaly>& v, const char* mezo, std::string_view forras, int tol = 0, int ig = 0) {
    // Only the words in `forras` become sources. `mezo` itself counts just when it is listed there
    // too, as in "adojovo kadojovo"; `mnyugjar3t` takes its value from `mnyugjar3` alone.
    v.push_back({mezo, Mod::Osszeg, Tabla::Ber, szavak(forras), tol, ig});
}

// Each field of the list and its pair (`nyugjar` and `mnyugjar`...) in the books [tol, ig).
void parok(std::vector<Szabaly>& v, std::initializer_list<std::pair<const char*, const char*>> p, int tol = 0,
           int ig = 0) {
    // The first name of a pair is the target and also the first source, so the result is its own
    // sum plus the pair's.
    for (auto& [m, par] : p) v.push_back({m, Mod::Osszeg, Tabla::Ber, {m, par}, tol, ig});
}

// The contributions whose employer-paid pair the summaries add to them in some books.
constexpr std::initializer_list<std::pair<const char*, const char*>> kParok = {
    {"nyugjar", "mnyugjar"},   {"nyugjar2", "mnyugjar2"},   {"anyugjar", "amnyugjar"},
    {"anyugjar2", "amnyugjar2"}, {"nyugjar3p", "mnyugjar3p"}, {"anyugjar3p", "amnyugj3p"}};

// Rules that the print list's two procedures apply alike.
void kozos(std::vector<Szabaly>& v) {
    // The adjacent literals are joined into one string before splitting, so each line but the last
    // must end in a space. Without it "kiegfiz" and "bruttober" would become the single name
    // "kiegfizbruttober".
    azonos(v,
           "ledolgnap nemtnap fizunnepn bszn tappenzn fiznszabn fizigtavn euhozzn alapber fizunnep kiegfiz "
           "bruttober szjacsok szjaalap szja nyugjar3 mvalljar madjar összeslev kifiz tb tbnyj tbeb tbebt "
           "tbebp euhozz bsz nyj25 mnyj25 fizszja nyugjarm mvkiego makiego oa1 oa2 oea1 oea2 oado1 oado2 oeado1 "
           "oeado2 ovoe ovoea inga ingado anyugjar3 anyugjarm atbnyj atbebt atbebp ebjar aeuszj euszj amadjar "
           "amvalljar alevvallj levvalljar amvkiego amakiego astart1 astart2 start1 start2 oehoa oeho mnyugjar "
           "mnyugjar2 mnyugjar3 mnyugjar3p nyatnvj nyatnvjado kkbjara kkbjar elev atbebt2 tbebt2 astart12 "
           "astart22 start12 start22 alevvallj2 levvallj2 aktgvallj ktgvalljar aktgvallj2 ktgvallj2 amadjar2 "
           "madjar2");
    ossz(v, "mnyugjar3t", "mnyugjar3");
    // The upper limit is exclusive: with `ig` 2010 the last year these rules apply to is 2009.
    azonos(v, "oa3 oado3 atbeb aebjar akulonado kulonado szjavi09", 0, 2010);
    azonos(v,
           "negygyko csalkedvny ovadoalap ovadoalap2 aaakieg adoakieg memepjar amepjar mepjar astart0 start0 "
           "tmkedva tmkedv akhkedv khkedv armkedv rmkedv arbkedv rbkedv aeuhozz",
           2010);
    // The two `adojovo` rules meet at 2010 without overlapping: 2009 takes both sources, 2010
    // takes `adojovo` alone. Moving one limit means moving the other, or a year gets two rules or
    // none.
    ossz(v, "adojovo", "adojovo kadojovo", 0, 2010);
    ossz(v, "adojovo", "adojovo", 2010);
    // The source here is a flag to be counted, not an amount to be added. With a brought-in
    // `hozaji` of 3 and the flag on in nine months, the result is 12.
    v.push_back({"adojov", Mod::Hozott, Tabla::Ber, {"adojov"}, 0, 0});
    // Takes the maximum because the monthly values are not amounts to add: months holding 1, 3 and
    // 2 give 3, not 6. The summary field is one digit wide, so even twelve months of 1 would not
    // fit as a sum.
    v.push_back({"otny", Mod::Legnagyobb, Tabla::Ber, {"otny1"}, 2011, 0});
    v.push_back({"otb", Mod::Osszeg, Tabla::Ber, {"otb1"}, 2011, 0});
    v.push_back({"otk", Mod::Osszeg, Tabla::Ber, {"otk1"}, 2011, 0});
    v.push_back({"otj", Mod::Osszeg, Tabla::Ber, {"otj1"}, 2011, 0});
    // The source table has to be named here, since the default is `Tabla::Ber`; the two zeros
    // before it leave the years open.
    azonos(v, "szakszdij felszdija felszdij", 0, 0, Tabla::Berjov);
}

Szabalyok mind() {
    Szabalyok s;
    // Only this table sets the flag; the other two keep the default false and so leave month 0
    // out.
    s.ho0 = true;
    kozos(s.sorok);
    // From 2014 each contribution stands alone, and before that its pair is added. With `nyugjar`
    // 100 and `mnyugjar` 30, the 2013 summary shows 130 and the 2014 one 100. Both lines walk
    // `kParok`, so a new pair gets both rules.
    for (auto& [m, par] : kParok) azonos(s.sorok, m, 2014);
    parok(s.sorok, kParok, 0, 2014);
    // The `3t` totals change at the same year as the pairs above, so the four limits of 2014
    // belong together.
    ossz(s.sorok, "nyugjar3t", "nyugjar3", 2014);
    ossz(s.sorok, "anyugjar3t", "anyugjar3", 2014);
    ossz(s.sorok, "nyugjar3t", "nyugjar3 mnyugjar3", 0, 2014);
    ossz(s.sorok, "anyugjar3t", "anyugjar3 amnyugjar3", 0, 2014);
    azonos(s.sorok, "aemepjar emepjar", 2014);
    // Applies to 2010 through 2013, and the rule above takes over in 2014. For 2009 neither holds,
    // so these two fields have no rule in that year.
    parok(s.sorok, {{"aemepjar", "amemepjar"}, {"emepjar", "memepjar"}}, 2010, 2014);
    azonos(s.sorok, "csalkedv");
    azonos(s.sorok, "szocado", 2010);
    azonos(s.sorok, "tbnyjkk", 2020, 2021);
    // The range 2020 to 2021 covers the year 2020 only, because the upper limit is not included.
    azonos(s.sorok, "nyugjar3kk nyugjar3pk nyugjarkk emepjarkk mvalljarkk felszdijkk katakk", 2020, 2021,
           Tabla::Berjov);
    return s;
}

Szabalyok honapok() {
    Szabalyok s;
    kozos(s.sorok);
    // No year limits here, unlike in `mind()`: the pair is added in every year. The shared block
    // also sums `mnyugjar` as a field of its own, so with 100 and 30 the summary holds 130 in
    // `nyugjar` and 30 in `mnyugjar`; adding those two fields together would count the 30 twice.
    parok(s.sorok, kParok);
    ossz(s.sorok, "nyugjar3t", "nyugjar3 mnyugjar3");
    ossz(s.sorok, "anyugjar3t", "anyugjar3 amnyugjar3");
    parok(s.sorok, {{"aemepjar", "amemepjar"}, {"emepjar", "memepjar"}}, 2010);
    // `csalkedv` starts in 2010 here but is open to all years in `mind()`, which is why it is not
    // in the shared block.
    azonos(s.sorok, "csalkedv", 2010);
    azonos(s.sorok, "amnyugjar amnyugjar2 amnyugjar3 amnyugj3p");
    // This field has a rule in this table alone, from 2019 on.
    azonos(s.sorok, "abkeho2", 2019);
    return s;
}

// The income certificate's own summary of one legal relationship.
Szabalyok igazolas() {
    Szabalyok s;
    // Does not call `kozos()`, so a change to the shared block has no effect here and must be
    // repeated if the certificate needs it. Contributions are taken without their pairs: `nyugjar`
    // 100 and `mnyugjar` 30 stay 100 and 30 in every year.
    azonos(s.sorok,
           "ledolgnap nemtnap fizunnepn bszn tappenzn fiznszabn fizigtavn alapber fizunnep kiegfiz bruttober "
           "szjacsok szjaalap szja nyugjar3 mvalljar összeslev kifiz tbnyj bsz nyj25 mnyj25 fizszja nyugjarm "
           "elev makiego mvkiego ovoe ovoea oa1 oa2 oea1 oado1 oado2 oeado1 anyugjar3 anyugjarm atbnyj amakiego "
           "amvkiego oehoa oeho oea2 oeado2 aeuszj euszj mnyugjar mnyugjar2 mnyugjar3 mnyugjar3p amadjar madjar "
           "amvalljar negygyko kedv25eva csalkedv csalkedvny adojovo ovadoalap ovadoalap2 aaakieg adoakieg "
           "memepjar amepjar mepjar tmkedva tmkedv akhkedv khkedv armkedv rmkedv arbkedv rbkedv szocado "
           "aemepjar emepjar nyugjar3p anyugjar3p nyugjar nyugjar2 anyugjar anyugjar2");
    azonos(s.sorok, "tbnyjkk", 2020, 2021);
    ossz(s.sorok, "mnyugjar3t", "mnyugjar3");
    // Unlike in `honapok()`, `mnyugjar3` is not added, so this total equals `nyugjar3`.
    ossz(s.sorok, "nyugjar3t", "nyugjar3");
    ossz(s.sorok, "anyugjar3t", "anyugjar3");
    // The four `ot` rules have no starting year here, while the shared block begins them in 2011.
    s.sorok.push_back({"otny", Mod::Legnagyobb, Tabla::Ber, {"otny1"}, 0, 0});
    s.sorok.push_back({"otb", Mod::Osszeg, Tabla::Ber, {"otb1"}, 0, 0});
    s.sorok.push_back({"otk", Mod::Osszeg, Tabla::Ber, {"otk1"}, 0, 0});
    s.sorok.push_back({"otj", Mod::Osszeg, Tabla::Ber, {"otj1"}, 0, 0});
    azonos(s.sorok, "szakszdij felszdija felszdij", 0, 0, Tabla::Berjov);
    return s;
}

std::string kisbetus(std::string_view s) {
    std::string out(s);
    // Works byte by byte. The cast is needed because `std::tolower` is undefined for negative
    // values other than EOF, and the bytes of a UTF-8 `ö` are negative where `char` is signed.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view osszesites_neve(Osszesites o) {
    switch (o) {
        case Osszesites::Mind: return "osszesit";
        case Osszesites::Honapok: return "osszesithbn";
        case Osszesites::Igazolas: return "igazolas";
    }
    // Reached only with a value outside the three enumerators; the caller then gets an empty view.
    return {};
}

std::span<const Ber1Mezo> ber1_mezoi() {
    // The order is part of the contract: a field's place here is its index in `Osszeg`, so
    // inserting or moving a row shifts the positions after it. `kBer1Mezok` is a separate constant
    // and must be changed together with the number of rows. Some fields, such as `nev`, have no
    // rule in any table. Being static, the array outlives the span returned.
    static const Ber1Mezo mezok[] = {
        {"sorsz", 'N', 10}, {"nev", 'C', 30}, {"adoazon", 'C', 10}, {"szulido", 'D', 8}, {"ledolgnap", 'N', 3}, {"nemtnap", 'N', 3},
        {"fizunnepn", 'N', 3}, {"bszn", 'N', 3}, {"tappenzn", 'N', 3}, {"fiznszabn", 'N', 3}, {"fizigtavn", 'N', 3}, {"euhozzn", 'N', 3},
        {"alapber", 'N', 10}, {"fizunnep", 'N', 10}, {"kiegfiz", 'N', 10}, {"bruttober", 'N', 10}, {"bruttob1", 'N', 10}, {"bruttob2", 'N', 10},
        {"szjacsok", 'N', 10}, {"szjaalap", 'N', 10}, {"szja", 'N', 10}, {"nyugjar", 'N', 10}, {"nyugjar2", 'N', 10}, {"nyugjar3", 'N', 10},
        {"nyugjar3t", 'N', 10}, {"nyugjar3p", 'N', 10}, {"mvalljar", 'N', 10}, {"mvallj1", 'N', 10}, {"mvallj2", 'N', 10}, {"amvallj1", 'N', 10},
        {"amvallj2", 'N', 10}, {"madjar", 'N', 10}, {"összeslev", 'N', 10}, {"kifiz", 'N', 10}, {"tb", 'N', 10}, {"tbnyj", 'N', 10},
        {"tbeb", 'N', 10}, {"tbebt", 'N', 10}, {"tbebp", 'N', 10}, {"euhozz", 'N', 10}, {"bsz", 'N', 10}, {"nyj25", 'N', 10},
        {"mnyj25", 'N', 10}, {"adojov", 'N', 2}, {"adojov1", 'N', 2}, {"adojov2", 'N', 2}, {"adojovo", 'N', 10}, {"negygyko", 'N', 10},
        {"csalkedv", 'N', 10}, {"csalkedvny", 'N', 10}, {"fizszja", 'N', 10}, {"nyugjarm", 'N', 10}, {"mnytag", 'N', 1}, {"mvkiego", 'N', 10},
        {"makiego", 'N', 10}, {"oa1", 'N', 10}, {"oa2", 'N', 10}, {"oa3", 'N', 10}, {"oea1", 'N', 10}, {"oea2", 'N', 10},
        {"oado1", 'N', 10}, {"oado2", 'N', 10}, {"oado3", 'N', 10}, {"oeado1", 'N', 10}, {"oeado2", 'N', 10}, {"ovoe", 'N', 10},
        {"ovoea", 'N', 10}, {"inga", 'N', 10}, {"ingado", 'N', 10}, {"anyugjar", 'N', 10}, {"anyugjar2", 'N', 10}, {"anyugjar3", 'N', 10},
        {"anyugjar3t", 'N', 10}, {"anyugjar3p", 'N', 10}, {"anyugjarm", 'N', 10}, {"atbnyj", 'N', 10}, {"atbeb", 'N', 10}, {"atbebt", 'N', 10},
        {"atbebp", 'N', 10}, {"aebjar", 'N', 10}, {"ebjar", 'N', 10}, {"aeuszj", 'N', 10}, {"euszj", 'N', 10}, {"amadjar", 'N', 10},
        {"amvalljar", 'N', 10}, {"alevvallj", 'N', 10}, {"levvalljar", 'N', 10}, {"amvkiego", 'N', 10}, {"amakiego", 'N', 10}, {"astart1", 'N', 10},
        {"astart2", 'N', 10}, {"astart8", 'N', 10}, {"astart4", 'N', 10}, {"start1", 'N', 10}, {"start2", 'N', 10}, {"oehoa", 'N', 10},
        {"oeho", 'N', 10}, {"oehoa05", 'N', 10}, {"oeho05", 'N', 10}, {"mnyugjar", 'N', 10}, {"mnyugjar2", 'N', 10}, {"mnyugjar3", 'N', 10},
        {"mnyugjar3t", 'N', 10}, {"mnyugjar3p", 'N', 10}, {"amnyugjar", 'N', 10}, {"amnyugjar2", 'N', 10}, {"amnyugjar3", 'N', 10}, {"amnyugj3p", 'N', 10},
        {"nyatnvj", 'N', 10}, {"nyatnvjado", 'N', 10}, {"kkbjara", 'N', 10}, {"kkbjar", 'N', 10}, {"elev", 'N', 10}, {"akulonado", 'N', 10},
        {"kulonado", 'N', 10}, {"szjavi09", 'N', 10}, {"atbebt2", 'N', 10}, {"tbebt2", 'N', 10}, {"astart12", 'N', 10}, {"astart22", 'N', 10},
        {"start12", 'N', 10}, {"start22", 'N', 10}, {"alevvallj2", 'N', 10}, {"levvallj2", 'N', 10}, {"aktgvallj", 'N', 10}, {"ktgvalljar", 'N', 10},
        {"aktgvallj2", 'N', 10}, {"ktgvallj2", 'N', 10}, {"amadjar2", 'N', 10}, {"madjar2", 'N', 10}, {"ovadoalap", 'N', 10}, {"ovadoalap2", 'N', 10},
        {"aaakieg", 'N', 10}, {"adoakieg", 'N', 10}, {"aemepjar", 'N', 10}, {"emepjar", 'N', 10}, {"memepjar", 'N', 10}, {"amepjar", 'N', 10},
        {"mepjar", 'N', 10}, {"otny", 'N', 1}, {"otb", 'N', 10}, {"otk", 'N', 10}, {"otj", 'N', 10}, {"szocado", 'N', 10},
        {"astart0", 'N', 10}, {"start0", 'N', 10}, {"tmkedva", 'N', 10}, {"tmkedv", 'N', 10}, {"akhkedv", 'N', 10}, {"khkedv", 'N', 10},
        {"armkedv", 'N', 10}, {"rmkedv", 'N', 10}, {"arbkedv", 'N', 10}, {"rbkedv", 'N', 10}, {"aeuhozz", 'N', 10}, {"felszdija", 'N', 10},
        {"felszdij", 'N', 10}, {"abkeho2", 'N', 10}, {"szakszdij", 'N', 10}, {"tbnyjkk", 'N', 10}, {"nyugjar3kk", 'N', 10}, {"nyugjar3pk", 'N', 10},
        {"nyugjarkk", 'N', 10}, {"emepjarkk", 'N', 10}, {"mvalljarkk", 'N', 10}, {"felszdijkk", 'N', 10}, {"katakk", 'N', 10}, {"kedv25eva", 'N', 10},
    };
    return mezok;
}


int ber1_mezo(std::string_view nev) {
    // Built once, on the first call. The keys go through the same lowercasing as the name looked
    // up, so case does not matter: "LEDOLGNAP" gives 4, counting from 0.
    static const std::unordered_map<std::string, int> index = [] {
        std::unordered_map<std::string, int> m;
        const auto v = ber1_mezoi();
        for (size_t i = 0; i < v.size(); ++i) m.emplace(kisbetus(v[i].nev), int(i));
        return m;
    }();
    // Only the ö of `összeslev` is not ASCII; its capital form is matched too.
    std::string k = kisbetus(nev);
    // `kisbetus()` handles single bytes and cannot be relied on for this two-byte letter, so a
    // leading UTF-8 `Ö` (C3 96) is swapped for `ö` (C3 B6) here. "ÖSSZESLEV" thus finds position
    // 32.
    if (k.rfind("\xc3\x96", 0) == 0) k.replace(0, 2, "\xc3\xb6");
    auto it = index.find(k);
    // Callers must test for -1 before using the result as an index into `Osszeg`.
    return it == index.end() ? -1 : it->second;
}

const Szabalyok& szabalyok(Osszesites o) {
    // All three tables are built on the first call, whichever one is asked for, and later calls
    // return references to the same objects.
    static const Szabalyok m = mind(), h = honapok(), i = igazolas();
    switch (o) {
        case Osszesites::Mind: return m;
        case Osszesites::Honapok: return h;
        case Osszesites::Igazolas: return i;
    }
    // A reference has to name some table, so a value outside the enumerators gets the one for
    // `Mind`, whereas `osszesites_neve()` returns an empty name for it.
    return m;
}

}  // namespace vexo::payroll::printlist
