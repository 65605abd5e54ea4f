#pragma once
// The heartbeat of an open editor: its work header's ChkValidate stamped with
// the server's clock every ten seconds, so that no workstation's purge takes
// the header for abandoned.
//
// It stamps on a thread and a connection of its own: an editor whose window
// thread is busy for a minute (an agency call, a mail, a print) keeps its
// work voucher, and a stamp never meets the table locks the editor's own
// connection holds while it takes a voucher number.
#include <QString>
#include <QtGlobal>

#include <memory>

namespace trv {

class TLatidoFacturador {
public:
    // The interval of the stamps.
    static constexpr int kIntervaloMs = 10000;

    // Starts the thread; its connection goes to the server and schema of the
    // module's connection. Raises SinConexionError when the module never
    // connected. Until a work id is set it stamps nothing.
    explicit TLatidoFacturador(int intervaloMs = kIntervaloMs);
    // Stops the thread (a stamp under way ends first: its connection waits
    // at most a few seconds for a lock) and closes its connection.
    ~TLatidoFacturador();
    TLatidoFacturador(const TLatidoFacturador&) = delete;
    TLatidoFacturador& operator=(const TLatidoFacturador&) = delete;

    // The work header to stamp (0: none); it is stamped at once.
    void SetIdCompTmp(qint64 id);
    qint64 IdCompTmp() const;
    // While off nothing is stamped (a stamp under way ends).
    void SetActivo(bool activo);

    // Stamps that reached the server, and what the last failed one was told
    // (empty once one succeeds again). A failed stamp is tried again at the
    // next beat, on a connection opened again.
    int Estampados() const;
    QString UltimoError() const;

private:
    struct Estado;
    std::shared_ptr<Estado> m;
};

} // namespace trv
