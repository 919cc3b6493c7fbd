#include "shell/mdf.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <unordered_map>

#include "platform/core/csv.h"
#include "shell/helpers.h"

namespace vexo::shell {

namespace {

using text::trim;

std::string sor_hiba(int sor, std::string_view mi) { return "A mezőleíró fájl " + std::to_string(sor) + ". sora: " + std::string(mi); }

Error hiba(int sor, std::string_view mi) { return Error(ErrorKind::Format, sor_hiba(sor, mi)); }

// ISO-8859-2 to UTF-8 through iconv: every byte has a character.
Result<std::string> latin2(std::string_view b) {
    iconv_t cd = ::iconv_open("UTF-8", "ISO-8859-2");
    if (cd == iconv_t(-1)) return Error(ErrorKind::Io, "Az ISO-8859-2 kódlap nem érhető el a gépen.");
    std::string out(b.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(b.data());
    size_t inleft = b.size();
    char* o = out.data();
    size_t oleft = out.size();
    const size_t r = ::iconv(cd, &in, &inleft, &o, &oleft);
    ::iconv_close(cd);
    if (r == size_t(-1)) return Error(ErrorKind::Format, "A mezőleíró fájl nem olvasható ISO-8859-2 kódolással.");
    out.resize(out.size() - oleft);
    return out;
}

bool csupa_szam(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string kisbetus(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return t;
}

// A number's digits without their leading zeros ("0" for zero).
std::string szamkent(const std::string& t) {
    size_t i = t.find_first_not_of('0');
    return i == std::string::npos ? "0" : t.substr(i);
}

// Sheets and rows of digits compare as numbers, every text without regard to ASCII case; a row
// may carry the point the form prints after it ("362.").
std::string nlap(std::string_view s) {
    std::string t = trim(s);
    return csupa_szam(t) ? szamkent(t) : kisbetus(t);
}
std::string nsor(std::string_view s) {
    std::string t = trim(s);
    while (!t.empty() && t.back() == '.') t.pop_back();
    return csupa_szam(t) ? szamkent(t) : kisbetus(t);
}
// A column as the form heads it: "(f)", "f)", "F." and "f" are one column.
std::string noszlop(std::string_view s) {
    std::string t;
    for (char c : s)
        if (c != '(' && c != ')' && c != '.' && c != ' ' && c != '\t') t += c;
    return kisbetus(t);
}

// Columns in the order the form prints them: a shorter heading first ("b" before "aa"), numbers
// by value, else as written.
bool oszlop_elobb(const std::string& a, const std::string& b) {
    if (csupa_szam(a) && csupa_szam(b)) {
        const std::string x = szamkent(a), y = szamkent(b);
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The fields of a line, trimmed; the line holds no quote (refused before it is split).
std::vector<std::string> darabol(std::string_view s) {
    std::vector<std::string> v;
    if (auto m = csv::split(s, ','))
        for (const std::string& f : *m) v.push_back(trim(f));
    return v;
}

std::string kod_irva(const MdfSor& s) { return s.dinamikus ? s.kod + "[1]" : s.kod; }

// A line of a form as the matching sees it.
struct Vonal {
    const MdfSor* s = nullptr;
    std::string lap, sor, oszlop, kod;
    bool hasznalt = false;  // a field took it
    bool ismetlodo = false;  // another line of the form carries its code
};

// A code as the form program compares it: its number, and the sheet index it is written with.
std::string kod_kulcs(const Vonal& x) {
    const std::string k = trim(x.s->kod);
    return (csupa_szam(k) ? szamkent(k) : k) + (x.s->dinamikus ? "[]" : "");
}

// The return rows of a form's lines: numbered rows of amounts on sheets that do not repeat, each
// number on one sheet. Per row its base and tax line (an index into `v`, or -1).
struct SorSzerep {
    std::string sorszam;  // "04"
    int alap = -1, ado = -1;
};
std::vector<SorSzerep> sor_szerepek(const std::vector<Vonal>& v, const MdfSortabla& t) {
    std::map<int, std::vector<size_t>> sorok;
    for (size_t i = 0; i < v.size(); ++i) {
        const MdfSor& s = *v[i].s;
        const std::string sz = nsor(s.sor);
        if (s.dinamikus || s.tipus != "N" || !csupa_szam(sz) || sz.size() > 3) continue;
        sorok[std::stoi(sz)].push_back(i);
    }
    // The letters of the base and the tax column, as the file's rows of two columns use them.
    std::map<std::string, int> alapbetu, adobetu;
    auto ketto = [&](const std::vector<size_t>& ix, size_t& a, size_t& b) {
        a = ix[0], b = ix[1];
        if (oszlop_elobb(v[b].oszlop, v[a].oszlop)) std::swap(a, b);
        return v[a].oszlop != v[b].oszlop;
    };
    auto egy_lapon = [&](const std::vector<size_t>& ix) {
        for (size_t i : ix)
            if (v[i].lap != v[ix[0]].lap) return false;
        return true;
    };
    for (auto& [n, ix] : sorok) {
        size_t a, b;
        if (ix.size() == 2 && egy_lapon(ix) && ketto(ix, a, b)) {
            ++alapbetu[v[a].oszlop];
            ++adobetu[v[b].oszlop];
        }
    }
    auto legtobb = [](const std::map<std::string, int>& m) {
        std::string s;
        int n = 0;
        bool egyenlo = false;
        for (auto& [k, c] : m) {
            if (c > n) {
                s = k, n = c, egyenlo = false;
            } else if (c == n) {
                egyenlo = true;
            }
        }
        return egyenlo ? std::string() : s;
    };
    const std::string alapos = legtobb(alapbetu), ados = legtobb(adobetu);
    std::vector<SorSzerep> out;
    for (auto& [n, ix] : sorok) {
        SorSzerep r;
        r.sorszam = (n < 10 ? "0" : "") + std::to_string(n);
        if (!egy_lapon(ix)) continue;  // one number on two sheets: neither row is the return's
        if (ix.size() == 2) {
            size_t a, b;
            if (!ketto(ix, a, b)) continue;
            r.alap = int(a), r.ado = int(b);
        } else if (ix.size() == 1) {
            const std::string& o = v[ix[0]].oszlop;
            std::string szerep;
            if (!ados.empty() && o == ados) szerep = "ado";
            else if (!alapos.empty() && o == alapos) szerep = "alap";
            else if (auto it = t.szerepek.find(std::to_string(n)); it != t.szerepek.end()) szerep = it->second;
            else if (auto it2 = t.szerepek.find(r.sorszam); it2 != t.szerepek.end()) szerep = it2->second;
            if (szerep == "ado") r.ado = int(ix[0]);
            else if (szerep == "alap") r.alap = int(ix[0]);
            else continue;
        } else {
            continue;  // three columns in a row: which is the base is not told
        }
        out.push_back(r);
    }
    return out;
}

// The fields of one place and the lines that stand there: which field takes which line.
void helyre(const MdfUrlap& ur, const std::vector<size_t>& celok, std::vector<Vonal>& v,
            std::vector<std::pair<size_t, size_t>>& talalat) {
    const MdfCel& elso = ur.celok[celok.front()];
    std::set<std::string> lapok;
    for (const std::string& l : elso.lapok) lapok.insert(nlap(l));
    const std::string sor = nsor(elso.sor);
    std::vector<size_t> jelolt;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].sor == sor && (lapok.empty() || lapok.count(v[i].lap))) jelolt.push_back(i);
    // The columns the form heads with a letter, and the fields without one.
    std::map<std::string, std::vector<size_t>> betus;
    std::vector<std::pair<int, size_t>> sorrend;  // "#n"
    std::vector<size_t> egyedul;                  // ""
    for (size_t c : celok) {
        const std::string o = trim(ur.celok[c].oszlop);
        if (o.empty()) egyedul.push_back(c);
        else if (o[0] == '#') sorrend.emplace_back(std::atoi(o.c_str() + 1), c);
        else betus[noszlop(o)].push_back(c);
    }
    std::set<size_t> betus_sor;  // lines under a lettered column, taken or not
    for (auto& [b, cs] : betus) {
        std::vector<size_t> itt, alatta;
        for (size_t i : jelolt) {
            if (v[i].oszlop == b) itt.push_back(i);
            else if (v[i].oszlop.size() > b.size() && v[i].oszlop.compare(0, b.size(), b) == 0 &&
                     csupa_szam(v[i].oszlop.substr(b.size())))
                alatta.push_back(i);  // "a1", "a2": the boxes of one column by their number
        }
        for (size_t i : itt) betus_sor.insert(i);
        for (size_t i : alatta) betus_sor.insert(i);
        if (cs.size() == 1) {
            if (itt.size() == 1) talalat.emplace_back(cs[0], itt[0]);
            continue;  // none: no line; several: which one is not told
        }
        std::set<std::string> kulon;
        for (size_t i : alatta) kulon.insert(v[i].oszlop);
        if (itt.empty() && alatta.size() == cs.size() && kulon.size() == cs.size()) {
            std::sort(alatta.begin(), alatta.end(), [&](size_t x, size_t y) { return oszlop_elobb(v[x].oszlop, v[y].oszlop); });
            for (size_t k = 0; k < cs.size(); ++k) talalat.emplace_back(cs[k], alatta[k]);
        }
    }
    std::vector<size_t> tobbi;
    for (size_t i : jelolt)
        if (!betus_sor.count(i)) tobbi.push_back(i);
    std::sort(tobbi.begin(), tobbi.end(), [&](size_t x, size_t y) { return oszlop_elobb(v[x].oszlop, v[y].oszlop); });
    if (!sorrend.empty()) {
        std::set<std::string> kulon;
        for (size_t i : tobbi) kulon.insert(v[i].oszlop);
        if (egyedul.empty() && tobbi.size() == sorrend.size() && kulon.size() == tobbi.size()) {
            std::sort(sorrend.begin(), sorrend.end());
            for (size_t k = 0; k < sorrend.size(); ++k) talalat.emplace_back(sorrend[k].second, tobbi[k]);
        }
    } else if (egyedul.size() == 1 && tobbi.size() == 1) {
        talalat.emplace_back(egyedul[0], tobbi[0]);
    }
}

// A place's key: the sheet names and the row.
std::string hely_kulcs(const MdfCel& c) {
    std::string k;
    for (const std::string& l : c.lapok) k += nlap(l) + '\x1e';
    return k + '\x1f' + nsor(c.sor);
}

}  // namespace

std::string mdf_menu_utmutatas() {
    return std::string("Az azonosítókat az Alapadatok menü „") + kMdfMenupont +
           "” pontjában töltheti be a nyomtatványkitöltő program mezőleíró fájljából (mdf.csv); a nyomtatott sor nélküli "
           "mezőket (azonosító adatok, lapfejek) ott a fájl soraival párosíthatja.";
}

std::string mdf_rovid(std::string_view s, size_t hossz) {
    // Whole UTF-8 characters only.
    size_t i = 0, n = 0;
    while (i < s.size() && n < hossz) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++n;
    }
    if (i >= s.size()) return std::string(s);
    return std::string(s.substr(0, i)) + "…";
}

std::string mdf_sor_azonosito(const MdfSor& s) {
    if (!trim(s.eazon).empty()) return "E:" + trim(s.eazon);
    return "H:" + nlap(s.lap) + '/' + nsor(s.sor) + '/' + noszlop(s.oszlop) + '/' + trim(s.kod);
}

Error mdf_meret_hiba(uintmax_t meret) {
    return Error(ErrorKind::Format, "A fájl túl nagy (" + std::to_string(meret >> 20) +
                                        " MB) ahhoz, hogy a nyomtatványkitöltő program mezőleíró fájlja legyen.");
}

std::vector<std::pair<int, std::string_view>> mdf_sorok(std::string_view b) {
    std::vector<std::pair<int, std::string_view>> sorok;
    int n = 1;
    size_t i = 0;
    while (i < b.size()) {
        size_t j = b.find_first_of("\r\n", i);
        if (j == std::string_view::npos) j = b.size();
        sorok.emplace_back(n, b.substr(i, j - i));
        if (j < b.size() && b[j] == '\r' && j + 1 < b.size() && b[j + 1] == '\n') ++j;
        i = j + 1;
        ++n;
    }
    return sorok;
}

Result<MdfFajl> mdf_olvas(std::string_view b) {
    if (b.size() > kMdfLegnagyobb) return mdf_meret_hiba(b.size());
    if (b.empty()) return Error(ErrorKind::Format, "A mezőleíró fájl üres.");
    if (b.starts_with("\xEF\xBB\xBF"))
        return hiba(1, "a fájl UTF-8 kódolású (bájtsorrend-jellel kezdődik); a nyomtatványkitöltő program ISO-8859-2 "
                       "kódolású mezőleíró fájlja kell.");
    // The lines, each with its number; CR LF, LF and a lone CR end a line.
    const std::vector<std::pair<int, std::string_view>> nyers = mdf_sorok(b);
    if (nyers.empty()) return Error(ErrorKind::Format, "A mezőleíró fájl üres.");
    const bool utf8_fejlec = trim(nyers.front().second) == kMdfFejlec;
    for (auto& [n, s] : nyers)
        for (unsigned char c : s) {
            // C0 controls but the tab, DEL, and the C1 controls of ISO-8859-2 (0x80-0x9F): no text
            // of the form program holds them. A UTF-8 file's header is told as such below.
            if ((c < 0x20 && c != '\t') || c == 0x7F) return hiba(n, "vezérlőkarakter áll benne: a fájl nem szövegfájl.");
            if (c >= 0x80 && c <= 0x9F && !utf8_fejlec)
                return hiba(n, "vezérlőkarakter (C1, 0x80-0x9F) áll benne: a fájl nem a nyomtatványkitöltő program "
                               "ISO-8859-2 kódolású mezőleíró fájlja.");
        }
    {
        const std::string_view elso = nyers.front().second;
        if (utf8_fejlec)
            return hiba(1, "a fájl UTF-8 kódolású; a nyomtatványkitöltő program ISO-8859-2 kódolású mezőleíró "
                           "fájlja kell.");
        auto fej = latin2(elso);
        if (!fej) return fej.error();
        if (trim(*fej) != kMdfFejlec)
            return hiba(1, "nem a mezőleíró fájl fejléce („" + mdf_rovid(trim(*fej), 120) + "”); az első sor „" +
                               kMdfFejlec + "” kell legyen.");
    }
    MdfFajl f;
    f.sorok.reserve(nyers.size());
    for (size_t k = 1; k < nyers.size(); ++k) {
        const int n = nyers[k].first;
        if (trim(nyers[k].second).empty()) continue;
        if (nyers[k].second.find('"') != std::string_view::npos)
            return hiba(n, "idézőjeles mezőt tartalmaz; a mezőleíró fájl mezői idézőjel nélküliek.");
        auto t = latin2(nyers[k].second);
        if (!t) return t.error();
        std::vector<std::string> m = darabol(*t);
        if (m.size() != 10)
            return hiba(n, std::to_string(m.size()) + " mező áll benne, 10 kell (" + kMdfFejlec + ").");
        MdfSor s;
        s.sorszam = n;
        s.nyomtatvany = m[0];
        s.kod = m[1];
        s.adoazon = m[2];
        s.tipus = m[3];
        if (s.nyomtatvany.empty()) return hiba(n, "a nyomtatvány kódja üres.");
        if (s.kod.empty()) return hiba(n, "a mező kódja (Kód) üres.");
        if (m[4].empty()) {
            s.max_hossz = 0;
        } else if (csupa_szam(m[4]) && m[4].size() <= 6) {
            s.max_hossz = std::stoi(m[4]);
        } else {
            return hiba(n, "a legnagyobb hossz (Max_hossz) nem szám: „" + mdf_rovid(m[4]) + "”.");
        }
        s.lap = m[5];
        s.sor = m[6];
        s.oszlop = m[7];
        if (m[8] == "T" || m[8] == "t") {
            s.dinamikus = true;
        } else if (m[8] == "F" || m[8] == "f") {
            s.dinamikus = false;
        } else {
            return hiba(n, "az ismétlődő lap jele (Dinamikus) T vagy F lehet, itt „" + mdf_rovid(m[8]) + "” áll.");
        }
        s.eazon = m[9];
        f.sorok.push_back(std::move(s));
    }
    if (f.sorok.empty()) return hiba(1, "a fejléc után nincs egyetlen mezősor sem.");
    return f;
}

std::string mdf_hely_szoveg(const MdfCel& c) {
    std::string s = c.lapok.empty() ? std::string() : c.lapok.front();
    if (trim(c.sor).empty()) return s + (s.empty() ? "" : ", ") + "nincs sora";
    s += (s.empty() ? "" : ", ") + trim(c.sor) + ". sor";
    const std::string o = trim(c.oszlop);
    if (o.empty()) return s;
    if (o[0] == '#') return s + ", balról a(z) " + o.substr(1) + ". mező";
    return s + " " + o;
}

Result<MdfEgyeztetes> mdf_egyeztet(const MdfFajl& fajl, const std::vector<MdfUrlap>& urlapok, const MdfParok& parok) {
    std::unordered_map<std::string, size_t> urlap_kodja;
    for (size_t i = 0; i < urlapok.size(); ++i)
        for (const std::string& k : urlapok[i].kodok) urlap_kodja.emplace(nlap(k), i);
    std::vector<std::vector<const MdfSor*>> sajat(urlapok.size());
    MdfEgyeztetes e;
    for (const MdfSor& s : fajl.sorok) {
        auto it = urlap_kodja.find(nlap(s.nyomtatvany));
        if (it == urlap_kodja.end()) {
            ++e.kihagyott[s.nyomtatvany];
            continue;
        }
        const std::string kod = trim(s.kod);
        if (!csupa_szam(kod) || szamkent(kod) == "0" || kod.size() > kMdfKodHossz)
            return Error(ErrorKind::Format,
                         sor_hiba(s.sorszam, "a(z) " + mdf_rovid(s.nyomtatvany) + " nyomtatvány mezőjének kódja („" +
                                                 mdf_rovid(kod) + "”) nem a nyomtatványkitöltő program mezőkódja: az "
                                                 "import fájl legfeljebb " + std::to_string(kMdfKodHossz) +
                                                 " számjegyű, nullától különböző számmal várja."));
        sajat[it->second].push_back(&s);
    }
    for (size_t u = 0; u < urlapok.size(); ++u) {
        if (sajat[u].empty()) continue;
        const MdfUrlap& ur = urlapok[u];
        MdfEredmeny r;
        r.urlap = &ur;
        r.sorok = int(sajat[u].size());
        // The form's lines, the same line given twice taken once.
        std::vector<Vonal> v;
        {
            std::set<std::string> volt;
            for (const MdfSor* m : sajat[u]) {
                Vonal x{m, nlap(m->lap), nsor(m->sor), noszlop(m->oszlop), kod_irva(*m)};
                if (!volt.insert(x.lap + '\x1f' + x.sor + '\x1f' + x.oszlop + '\x1f' + x.kod + '\x1f' + trim(m->eazon)).second)
                    continue;
                v.push_back(std::move(x));
            }
        }
        // One code on lines of several places: which of them is the code's box is not told, so
        // none is taken by its place.
        {
            std::map<std::string, std::vector<size_t>> kodonkent;
            for (size_t i = 0; i < v.size(); ++i) kodonkent[kod_kulcs(v[i])].push_back(i);
            for (auto& [k, is] : kodonkent) {
                if (is.size() < 2) continue;
                std::vector<const MdfSor*> csoport;
                for (size_t i : is) {
                    v[i].ismetlodo = true;
                    csoport.push_back(v[i].s);
                }
                std::sort(csoport.begin(), csoport.end(), [](const MdfSor* a, const MdfSor* b) { return a->sorszam < b->sorszam; });
                r.kodismetles.push_back(std::move(csoport));
            }
            std::sort(r.kodismetles.begin(), r.kodismetles.end(),
                      [](const auto& a, const auto& b) { return a.front()->sorszam < b.front()->sorszam; });
        }
        std::vector<std::pair<size_t, size_t>> talalat;  // field, line
        const bool sortablas = !ur.sortabla.tablak.empty();
        if (sortablas) {
            const std::vector<SorSzerep> szerepek = sor_szerepek(v, ur.sortabla);
            if (ur.sortabla.ures) {
                for (const SorSzerep& s : szerepek) {
                    MdfUjSor uj;
                    uj.sorszam = s.sorszam;
                    const int alap = s.alap >= 0 && !v[size_t(s.alap)].ismetlodo ? s.alap : -1;
                    const int ado = s.ado >= 0 && !v[size_t(s.ado)].ismetlodo ? s.ado : -1;
                    if (alap < 0 && ado < 0) continue;
                    for (int i : {alap, ado})
                        if (i >= 0) {
                            v[size_t(i)].hasznalt = true;
                            uj.sorok.push_back(v[size_t(i)].s->sorszam);
                        }
                    if (alap >= 0) uj.expalap = v[size_t(alap)].kod;
                    if (ado >= 0) uj.expafa = v[size_t(ado)].kod;
                    r.uj_sorok.push_back(std::move(uj));
                }
            } else {
                std::map<std::string, const SorSzerep*> szerint;
                for (const SorSzerep& s : szerepek) szerint[nsor(s.sorszam)] = &s;
                for (size_t c = 0; c < ur.celok.size(); ++c) {
                    auto it = szerint.find(nsor(ur.celok[c].sor));
                    if (it == szerint.end()) continue;
                    const int i = noszlop(ur.celok[c].oszlop) == "alap" ? it->second->alap : it->second->ado;
                    if (i >= 0) talalat.emplace_back(c, size_t(i));
                }
            }
        } else {
            // The fields by place: each place (sheet and row) with the lines that stand there.
            std::map<std::string, std::vector<size_t>> helyek;
            for (size_t c = 0; c < ur.celok.size(); ++c)
                if (!trim(ur.celok[c].sor).empty()) helyek[hely_kulcs(ur.celok[c])].push_back(c);
            for (auto& [k, cs] : helyek) helyre(ur, cs, v, talalat);
        }
        std::vector<bool> megvan(ur.celok.size(), false);
        std::set<std::string> foglalt;  // the codes the form's fields took
        for (auto& [c, i] : talalat) {
            if (v[i].hasznalt || megvan[c] || v[i].ismetlodo) continue;  // a line two places claim goes to the first
            foglalt.insert(kod_kulcs(v[i]));
            megvan[c] = true;
            v[i].hasznalt = true;
            r.egyezo.push_back({c, v[i].kod, v[i].s->eazon, v[i].s->sorszam, false});
        }
        // The user's pairs, for fields and lines still without each other.
        if (auto it = parok.find(ur.nev); it != parok.end()) {
            std::unordered_map<std::string, size_t> cel_kulcs;
            for (size_t c = 0; c < ur.celok.size(); ++c) cel_kulcs.emplace(ur.celok[c].kulcs, c);
            for (const MdfPar& p : it->second) {
                auto ci = cel_kulcs.find(p.cel);
                size_t li = v.size();
                for (size_t i = 0; i < v.size() && li == v.size(); ++i)
                    if (!v[i].hasznalt && mdf_sor_azonosito(*v[i].s) == p.sor) li = i;
                if (ci == cel_kulcs.end() || megvan[ci->second] || li == v.size()) {
                    r.elavult.push_back(p);
                    continue;
                }
                if (!foglalt.insert(kod_kulcs(v[li])).second) {
                    r.kod_foglalt.push_back(p);
                    continue;
                }
                megvan[ci->second] = true;
                v[li].hasznalt = true;
                r.egyezo.push_back({ci->second, v[li].kod, v[li].s->eazon, v[li].s->sorszam, true});
                r.parok.push_back(p);
            }
        }
        std::sort(r.egyezo.begin(), r.egyezo.end(), [](const auto& a, const auto& b) { return a.cel < b.cel; });
        for (size_t c = 0; c < ur.celok.size(); ++c)
            if (!megvan[c]) r.sor_nelkul.push_back(c);
        for (const Vonal& x : v)
            if (!x.hasznalt) r.mezo_nelkul.push_back(x.s);
        std::sort(r.mezo_nelkul.begin(), r.mezo_nelkul.end(), [](const MdfSor* a, const MdfSor* b) { return a->sorszam < b->sorszam; });
        // What installing changes: the codes found, and the codes of the fields the file names no more.
        for (const MdfEredmeny::Talalat& t : r.egyezo) {
            const MdfCel& cel = ur.celok[t.cel];
            if (trim(cel.jelenlegi) != t.kod) r.valtozasok.push_back({cel.leiras, trim(cel.jelenlegi), t.kod});
        }
        for (size_t c : r.sor_nelkul) {
            const MdfCel& cel = ur.celok[c];
            if (!trim(cel.jelenlegi).empty()) r.valtozasok.push_back({cel.leiras, trim(cel.jelenlegi), ""});
        }
        e.urlapok.push_back(std::move(r));
    }
    return e;
}

std::string mdf_semmi_oka(const MdfEredmeny& r) {
    const MdfUrlap& u = *r.urlap;
    std::set<std::string> lapjai, sorai;
    bool sortalan = true;
    for (const MdfCel& c : u.celok) {
        for (const std::string& l : c.lapok) lapjai.insert(nlap(l));
        if (!trim(c.sor).empty()) sortalan = false;
    }
    if (!u.sortabla.tablak.empty())
        return "a fájl sorai között nincs a bevallás egyetlen sora sem (számmal jelölt sor, szám típusú mező, nem "
               "ismétlődő lapon, egy-egy sorszám egy lapon)";
    if (u.celok.empty() || sortalan) return "a nyomtatvány mezőinek nincs nyomtatott sora; a mezőket párosítsa a fájl soraival";
    std::set<std::string> fajl_lapjai;
    for (const MdfSor* s : r.mezo_nelkul) fajl_lapjai.insert(trim(s->lap));
    bool lap_egyezik = lapjai.empty();
    for (const MdfSor* s : r.mezo_nelkul)
        if (lapjai.count(nlap(s->lap))) lap_egyezik = true;
    auto lista = [](const std::set<std::string>& s) {
        std::string o;
        size_t n = 0;
        for (const std::string& x : s) {
            if (++n > 8) return o + ", …";
            o += (o.empty() ? "" : ", ") + mdf_rovid(x);
        }
        return o;
    };
    if (!lap_egyezik) {
        std::set<std::string> nevek;
        for (const MdfCel& c : u.celok)
            if (!c.lapok.empty()) nevek.insert(c.lapok.front());
        return "a fájl sorainak lapja (" + lista(fajl_lapjai) + ") egyik sem a nyomtatvány lapja (" + lista(nevek) + ")";
    }
    return "a lapok egyeznek, de egyetlen sor és oszlop sem áll ott, ahol a nyomtatvány a mezőit nyomtatja";
}

std::string mdf_jelentes(const MdfEgyeztetes& e) {
    std::string s;
    for (const MdfEredmeny& r : e.urlapok) {
        s += r.urlap->nev + ": a fájl " + std::to_string(r.sorok) + " sora, " + std::to_string(r.egyezo.size()) +
             " mező egyezik";
        if (!r.parok.empty()) s += " (ebből " + std::to_string(r.parok.size()) + " párosítva)";
        if (!r.uj_sorok.empty()) s += ", " + std::to_string(r.uj_sorok.size()) + " bevallási sor a fájlból (megnevezés nélkül)";
        s += ", " + std::to_string(r.sor_nelkul.size()) + " mezőhöz nincs sor, " + std::to_string(r.mezo_nelkul.size()) +
             " sorhoz nincs mező";
        if (r.semmi()) {
            s += ".\n    Egyetlen sor sem illeszkedik a program mezőihez: " + mdf_semmi_oka(r) +
                 ". A nyomtatvány azonosítói változatlanok maradnak.\n";
        } else {
            s += r.valtozik() ? ", " + std::to_string(r.valtozasok.size()) + " azonosító változik.\n" : ", nincs változás.\n";
        }
        if (!r.semmi())
            for (const MdfValtozas& v : r.valtozasok)
                s += "    " + v.leiras + ": " + (v.regi.empty() ? "(nincs)" : v.regi) + " -> " +
                     (v.uj.empty() ? "(törlődik: az új fájl nem adja)" : v.uj) + "\n";
        for (const MdfPar& p : r.elavult) s += "    a korábbi párosítás nem alkalmazható: " + p.cel + "\n";
        for (const auto& cs : r.kodismetles) {
            s += "    egy kód több sorban: " + mdf_rovid(trim(cs.front()->kod)) + " (";
            for (size_t i = 0; i < cs.size(); ++i)
                s += (i ? "; " : "") + std::to_string(cs[i]->sorszam) + ". sor: " + mdf_rovid(cs[i]->lap) + ", " +
                     mdf_rovid(cs[i]->sor) + ". sor " + mdf_rovid(cs[i]->oszlop);
            s += "); egy kód a nyomtatvány egy mezőjéé, ezért egyik sem kerül mezőhöz: a megfelelőt párosítsa\n";
        }
        for (const MdfPar& p : r.kod_foglalt)
            s += "    a párosítás nem alkalmazható, a sor kódját már másik mező kapta: " + p.cel + "\n";
        for (size_t c : r.sor_nelkul) {
            const MdfCel& cel = r.urlap->celok[c];
            s += "    nincs sora: " + cel.leiras + (trim(cel.felirat).empty() ? "" : " – " + mdf_rovid(trim(cel.felirat), 80)) + "\n";
        }
        for (const MdfSor* m : r.mezo_nelkul)
            s += "    nincs mezője: " + std::to_string(m->sorszam) + ". sor (" + mdf_rovid(m->lap) + ", " + mdf_rovid(m->sor) +
                 ". sor " + mdf_rovid(m->oszlop) + ", " + mdf_rovid(m->kod) + ")\n";
    }
    for (const auto& [k, n] : e.kihagyott)
        s += mdf_rovid(k) + ": " + std::to_string(n) + " sor kihagyva (a program ezt a nyomtatványt nem exportálja).\n";
    return s;
}

}  // namespace vexo::shell
