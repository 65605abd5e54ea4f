#pragma once
// The true floor of an export: one unbuffered SELECT through the MariaDB C
// client (mysql_use_result), on a connection of its own with the module's
// parameters, each row's raw bytes written with stdio, tab between columns
// and CR LF after the row, to a hidden temporary beside the file that is then
// renamed into place. Nothing is converted: what any export has to pay at
// least to read the same rows and write a file of them.
#include <mysql.h>

#include <cstdio>
#include <string>

namespace trv {

struct ParametrosPiso {
    std::string host, usuario, clave, schema;
    unsigned puerto = 0;
};

// Rows read and written, or -1 (the reason on stderr).
inline long PisoCrudo(const ParametrosPiso& p, const std::string& sql, const std::string& archivo)
{
    MYSQL* c = mysql_init(nullptr);
    if (!c)
        return -1;
    if (!mysql_real_connect(c, p.host.c_str(), p.usuario.c_str(), p.clave.c_str(), p.schema.c_str(), p.puerto, nullptr,
                            0)) {
        std::fprintf(stderr, "floor: %s\n", mysql_error(c));
        mysql_close(c);
        return -1;
    }
    long filas = -1;
    const auto barra = archivo.find_last_of('/');
    const std::string temporal = archivo.substr(0, barra + 1) + "." + archivo.substr(barra + 1) + ".floor";
    std::FILE* f = nullptr;
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "floor: %s\n", mysql_error(c));
    } else if (MYSQL_RES* r = mysql_use_result(c)) {
        f = std::fopen(temporal.c_str(), "wb");
        if (f) {
            static char buffer[1 << 16];
            std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
            const unsigned columnas = mysql_num_fields(r);
            filas = 0;
            while (MYSQL_ROW fila = mysql_fetch_row(r)) {
                const unsigned long* largos = mysql_fetch_lengths(r);
                for (unsigned i = 0; i < columnas; ++i) {
                    if (i > 0)
                        std::fputc('\t', f);
                    if (fila[i])
                        std::fwrite(fila[i], 1, largos[i], f);
                }
                std::fwrite("\r\n", 1, 2, f);
                ++filas;
            }
            if (mysql_errno(c) != 0) {
                std::fprintf(stderr, "floor: %s\n", mysql_error(c));
                filas = -1;
            }
            if (std::fclose(f) != 0 || (filas >= 0 && std::rename(temporal.c_str(), archivo.c_str()) != 0))
                filas = -1;
        }
        mysql_free_result(r);
    }
    mysql_close(c);
    return filas;
}

} // namespace trv
