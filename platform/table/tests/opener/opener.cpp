// A program that only opens tables and reads them, naming nothing of the units of several
// tables: `opener <field> <table>...` prints for each table a line "<records shown> <sum of the
// number field>", or "error: <message>" for a table it could not open or read.
#include <cstdio>
#include <string>

#include "platform/table/cursor.h"

using namespace vexo;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: opener <field> <table>...\n");
        return 2;
    }
    const std::string field = argv[1];
    for (int i = 2; i < argc; ++i) {
        auto c = table::Cursor::open(argv[i]);
        if (!c.ok()) {
            std::printf("error: %s\n", c.error().message.c_str());
            continue;
        }
        long shown = 0;
        int64_t sum = 0;
        Status st = c->go_top();
        for (; st.ok() && !c->eof(); st = c->skip()) {
            auto v = c->get(field);
            if (!v.ok()) {
                st = v.error();
                break;
            }
            ++shown;
            sum += v->as_decimal().to_int64().value_or(0);
        }
        if (!st.ok()) std::printf("error: %s\n", st.error().message.c_str());
        else std::printf("%ld %lld\n", shown, static_cast<long long>(sum));
    }
    return 0;
}
