// trv-xls: reads the first sheet of an .xls file (freexl) in a process of its
// own, for the module's spreadsheet reader. A malformed file can make the
// library read past its buffers; here that takes down this process alone,
// under the time and memory bounds the module sets, never the module.
//
//   trv-xls FILE MAX_CELLS
//
// Writes to its standard output, all numbers little-endian:
//   "TXL1", rows (u32), columns (u16)
//   per cell holding something: row (u32), column (u16), kind (u8), value:
//     kind 1 integer (i32); kind 2 real (8 bytes, IEEE 754);
//     kinds 3 text, 4 date, 5 date and time, 6 time: length (u32), UTF-8 bytes
//   and at the end: row 0xFFFFFFFF.
// Exit status: 0 done; 2 not a spreadsheet; 3 the first sheet cannot be
// read; 4 the sheet holds more cells than MAX_CELLS; 1 bad usage or output.
#include <freexl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum : int { kHecho = 0, kUso = 1, kNoEsPlanilla = 2, kHojaIlegible = 3, kDemasiadasCeldas = 4 };

std::string g_salida;

void U8(unsigned v) { g_salida.push_back(char(v & 0xFF)); }
void U16(unsigned v)
{
    U8(v);
    U8(v >> 8);
}
void U32(std::uint32_t v)
{
    U16(v & 0xFFFF);
    U16(v >> 16);
}

bool Volcar()
{
    if (!g_salida.empty() && std::fwrite(g_salida.data(), 1, g_salida.size(), stdout) != g_salida.size())
        return false;
    g_salida.clear();
    return true;
}

void Texto(const char* t)
{
    const std::size_t n = t ? std::strlen(t) : 0;
    U32(std::uint32_t(n));
    g_salida.append(t ? t : "", n);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return kUso;
    char* fin = nullptr;
    const unsigned long long maxCeldas = std::strtoull(argv[2], &fin, 10);
    if (!fin || *fin != '\0' || maxCeldas == 0)
        return kUso;

    const void* h = nullptr;
    if (freexl_open(argv[1], &h) != FREEXL_OK || !h) {
        if (h)
            freexl_close(h);
        return kNoEsPlanilla;
    }
    unsigned int filas = 0;
    unsigned short columnas = 0;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &filas, &columnas) != FREEXL_OK) {
        freexl_close(h);
        return kHojaIlegible;
    }
    if (std::uint64_t(filas) * std::uint64_t(columnas) > maxCeldas) {
        freexl_close(h);
        return kDemasiadasCeldas;
    }
    g_salida.append("TXL1", 4);
    U32(filas);
    U16(columnas);
    for (unsigned int f = 0; f < filas; ++f) {
        for (unsigned short c = 0; c < columnas; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, f, c, &v) != FREEXL_OK)
                continue;
            switch (v.type) {
            case FREEXL_CELL_INT:
                U32(f), U16(c), U8(1);
                U32(std::uint32_t(v.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE: {
                U32(f), U16(c), U8(2);
                std::uint64_t bits;
                std::memcpy(&bits, &v.value.double_value, 8);
                U32(std::uint32_t(bits & 0xFFFFFFFFu));
                U32(std::uint32_t(bits >> 32));
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                U32(f), U16(c), U8(3);
                Texto(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                U32(f), U16(c), U8(4);
                Texto(v.value.text_value);
                break;
            case FREEXL_CELL_DATETIME:
                U32(f), U16(c), U8(5);
                Texto(v.value.text_value);
                break;
            case FREEXL_CELL_TIME:
                U32(f), U16(c), U8(6);
                Texto(v.value.text_value);
                break;
            default: break;
            }
            if (g_salida.size() >= (1u << 20) && !Volcar()) {
                freexl_close(h);
                return kUso;
            }
        }
    }
    freexl_close(h);
    U32(0xFFFFFFFFu);
    if (!Volcar() || std::fflush(stdout) != 0)
        return kUso;
    return kHecho;
}
