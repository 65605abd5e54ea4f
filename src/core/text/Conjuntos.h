#pragma once
// Sets of small numbers, their text form and SQL IN lists. Permission values
// and category selections are stored as texts such as "0-2047" or
// "1-5,8,10-12": items separated by ",", each a number or a range "a-b";
// blanks anywhere are ignored. Voucher-type and state sets become the comma
// lists that go inside the parentheses of an SQL IN condition.
#include "core/text/ByteSets.h"

#include <QChar>
#include <QString>

namespace trv {

// ---- Sets of 2048 flags -------------------------------------------------------
void EmptySet2048(TipoSet2048& S);
// Numbers above 2047 are ignored.
void AddToSet2048(quint16 N, TipoSet2048& S);
// Every number from the smaller to the larger of the two.
void RangeToSet2048(quint16 N1, quint16 N2, TipoSet2048& S);
bool InSet2048(quint16 N, const TipoSet2048& S);
// True when every member of SB is a member of SA (the allowed set first,
// the asked set second).
bool IsSet2048AInSet2048B(const TipoSet2048& SA, const TipoSet2048& SB);
// Parses the text form into the set (emptied first); a range may be written
// high to low. False on a malformed text, whose members read before the
// error stay in the set. Numbers beyond 65535 count as 65535.
bool StrToSet2048(const QString& s, TipoSet2048& sob);
// The members of the text form in ascending order joined by "," ("1-3,7"
// gives "1,2,3,7"); a malformed text lists the members read before the error.
QString DescomponerSet2048Str(const QString& TipoSet2048Str);

// ---- Sets of byte and of characters -----------------------------------------
// The same grammar for a set of byte: ranges low to high only (5-3 adds
// nothing), numbers wrap at 256. The set is replaced only when the whole text
// is valid.
bool StrToSet(const QString& s, TSetOfByte& sb);
// Runs of consecutive members as "a-b", lone members by themselves, joined
// by "," (1,2,3,7 gives "1-3,7"); reads back with StrToSet.
QString SetToStrIN(const TSetOfByte& sob);
// Members 1 to 255 joined by "," (member 0 is never listed).
QString SetOfToStrIN(const TSetOfByte& sob);
// Members 1 to 255 as quoted SQL text literals joined by ",".
QString SetOfCharToStrIN(const TSetOfChar& soc);
// The non-zero entries in order, joined by ",".
QString ArrayOfIntToStr(const TArrayOfInt& AoI);
// Exactly one of the members 1 to 255.
bool EsSetOfByteConUnSoloItem(const TSetOfByte& cb);
// The smallest member from 1 to 255; 0 when there is none.
quint8 GetItemFromSetOfByte(const TSetOfByte& cb);
// The smallest member from code 1 to 255; code 255 when there is none.
QChar GetItemFromSetOfChar(const TSetOfChar& soc);

} // namespace trv
