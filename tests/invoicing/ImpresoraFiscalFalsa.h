// A fake fiscal printer for the serial driver's tests: socat joins two
// pseudo-terminals, the driver opens one end, and a thread at the other end
// keeps every line it receives and answers each as scripted ("OK" unless a
// call is given another answer, or none at all).
#pragma once

#include "ParPseudoTerminales.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace trv::test {

class ImpresoraFiscalFalsa {
public:
    ImpresoraFiscalFalsa()
    {
        if (m_par.Abierto())
            m_hilo = std::thread([this] { Atender(); });
    }
    ~ImpresoraFiscalFalsa()
    {
        m_fin = true;
        if (m_hilo.joinable())
            m_hilo.join();
    }
    ImpresoraFiscalFalsa(const ImpresoraFiscalFalsa&) = delete;
    ImpresoraFiscalFalsa& operator=(const ImpresoraFiscalFalsa&) = delete;

    bool Lista() const { return m_par.Abierto(); }
    // The device the driver opens.
    QString Puerto() const { return m_par.Puerto(); }

    // The answer line to a call (by its name); an empty text: no answer.
    void Responder(const QString& metodo, const QString& respuesta)
    {
        std::lock_guard<std::mutex> g(m_m);
        m_respuestas[metodo] = respuesta;
    }
    // Every line received, in order, without its line feed.
    QStringList Lineas() const
    {
        std::lock_guard<std::mutex> g(m_m);
        return m_lineas;
    }
    // The names of the calls received, in order.
    QStringList Metodos() const
    {
        QStringList m;
        for (const QString& l : Lineas())
            m << l.section(QLatin1Char('\t'), 0, 0);
        return m;
    }
    void Limpiar()
    {
        std::lock_guard<std::mutex> g(m_m);
        m_lineas.clear();
    }

private:
    void Atender()
    {
        QByteArray buffer;
        while (!m_fin) {
            pollfd p{m_par.Fd(), POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0 || !(p.revents & POLLIN))
                continue;
            char b[256];
            const ssize_t n = ::read(m_par.Fd(), b, sizeof b);
            if (n <= 0)
                continue;
            buffer.append(b, int(n));
            qsizetype fin;
            while ((fin = buffer.indexOf('\n')) >= 0) {
                const QString linea = QString::fromLatin1(buffer.left(fin));
                buffer.remove(0, fin + 1);
                QString respuesta = QStringLiteral("OK");
                {
                    std::lock_guard<std::mutex> g(m_m);
                    m_lineas << linea;
                    const QString metodo = linea.section(QLatin1Char('\t'), 0, 0);
                    if (m_respuestas.contains(metodo))
                        respuesta = m_respuestas.value(metodo);
                }
                if (!respuesta.isEmpty()) {
                    const QByteArray r = respuesta.toLatin1() + '\n';
                    [[maybe_unused]] const ssize_t w = ::write(m_par.Fd(), r.constData(), size_t(r.size()));
                }
            }
        }
    }

    ParPseudoTerminales m_par;
    std::thread m_hilo;
    std::atomic<bool> m_fin{false};
    mutable std::mutex m_m;
    QMap<QString, QString> m_respuestas;
    QStringList m_lineas;
};

} // namespace trv::test
