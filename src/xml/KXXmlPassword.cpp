/*
 * Maps the password records to their elements; one list per record serves reading and writing.
 */
#include "xml/KXXmlPassword.h"

namespace kx {

void Describe(XmlFields& v, PasswordSetInfo& r)
{
    v.Text("old", r.oldPassword, kIfSet);
    v.Text("new", r.newPassword, kIfSet);
}

void Describe(XmlFields& v, PasswordResetInfo& r)
{
    v.Text("reset", r.resetText, kIfSet);
}

} // namespace kx
