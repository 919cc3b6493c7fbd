#include "platform/core/wholefile.h"
#include "masterdata/partexp.h"

#include <QString>

#include "platform/core/codepage.h"
#include "platform/core/csv.h"
#include "platform/table/structure.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::masterdata {

using shell::Ikon;
using shell::text::trim;
using table::Cursor;

namespace {

const char* const kOszlopok[] = {"partnev", "partirsz", "partvaros", "partcim", "partbank", "eva"};

// A value of the file: trimmed, without control characters, so that it adds no line.
std::string tiszta(std::string_view s) {
    std::string out;
    for (char c : trim(s))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return trim(out);
}

}  // namespace

UtcaHazszam utca_hazszam(std::string_view cim) {
    const std::string t = trim(cim);
    const size_t digit = t.find_first_of("0123456789");
    if (digit == std::string::npos) return {t, {}};
    return {trim(t.substr(0, digit)), trim(t.substr(digit))};
}

Result<Cursor> partnerexp_tabla(const Cursor& partner, const std::filesystem::path& folder) {
    std::vector<table::FieldDef> defs;
    for (const char* name : kOszlopok) {
        int i = partner.field_index(name);
        if (i < 0) return Error(ErrorKind::NotFound, std::string("A partner táblában nincs ") + name + " mező.");
        defs.push_back(partner.schema().field(i));
    }
    auto temp = table::create_temp(folder.string(), defs);
    if (!temp) return temp.error();
    temp->table().set_temporary();
    auto view = partner.again();
    if (!view) return view.error();
    VEXO_TRY(view->set_order(partner.order()));
    VEXO_TRY(view->go_top());
    for (; !view->eof();) {
        UtcaHazszam a = utca_hazszam(shell::field_text(*view, "partcim"));
        VEXO_TRY(temp->append({{"partnev", Value(shell::field_text(*view, "partnev"))},
                               {"partirsz", Value(shell::field_text(*view, "partirsz"))},
                               {"partvaros", Value(shell::field_text(*view, "partvaros"))},
                               {"partcim", Value(a.utca)},
                               {"partbank", Value(a.hazszam)},
                               {"eva", Value(true)}}));
        VEXO_TRY(view->skip());
    }
    VEXO_TRY(temp->go_top());
    return temp;
}

Result<std::string> roadrecord_csv(Cursor& partnerexp) {
    std::string text = std::string(kRoadRecordFejlec) + "\r\n";
    VEXO_TRY(partnerexp.go_top());
    for (; !partnerexp.eof();) {
        if (shell::field_bool(partnerexp, "eva")) {
            for (const char* f : {"partnev", "partirsz", "partvaros", "partcim", "partbank"}) {
                auto v = partnerexp.get(f);
                text += csv_field(tiszta(v && v->is_text() ? v->text() : std::string()), ';') + ";";
            }
            text += ";;;;;\r\n";  // MEGJEGYZES .. TECHNIKAI AZONOSITO stay empty
        }
        VEXO_TRY(partnerexp.skip());
    }
    return from_utf8(text, CodePage::Cp1250, true);
}

Status fajl_ment(const std::string& path, std::string_view bytes) { return write_whole_file(path, bytes); }

void partner_export(shell::Torzs& t, const PartnerExportAblakok& ablakok) {
    if (t.szerkeszt()) return;
    const int mod = ablakok.partexpval ? ablakok.partexpval() : 0;
    if (mod == 1) {
        (void)t.exportal();
        return;
    }
    if (mod != 2) return;
    auto temp = partnerexp_tabla(t.cursor(), t.env().mappa);
    if (!temp) {
        t.prompter().message(Ikon::Hiba, "HIBA!", temp.error().message);
        return;
    }
    if (ablakok.partexpkij) ablakok.partexpkij(*temp);
    if (!t.env().fajlok) return;
    auto path = t.env().fajlok->save("Név:", "partnerlista", "csv");
    if (!path) return;
    auto bytes = roadrecord_csv(*temp);
    Status st = bytes ? fajl_ment(*path, *bytes) : Status(bytes.error());
    if (!st.ok()) {
        t.prompter().message(Ikon::Hiba, "HIBA!", "A mentés nem sikerült! " + st.error().message);
        return;
    }
    t.prompter().message(Ikon::Informacio, "Mentés", "A mentés sikeresen befejeződött.\nA mentés helye: \n" + *path);
}

}  // namespace vexo::masterdata
