/*
 * Turns what a stopped read left behind into a message for the user: source name first, then line,
 * reason and token, with empty parts and unhelpful tokens left out.
 */
#include "XmlFault.h"

#include "XmlReader.h"

BOOL XmlFault::IsTagFault() const
{
    return nCode >= CXmlReader::XML_NOT_A_TAG && nCode <= CXmlReader::XML_QUOTE_NOT_CLOSED;
}

CString XmlFault::Describe() const
{
    CString strText;
    strText.Format(L"line %d: ", nLine);
    strText += CXmlReader::ErrorText(nCode);
    if (!strToken.IsEmpty() && nCode != CXmlReader::XML_TEXT_AT_END && nCode != CXmlReader::XML_TOKEN_TOO_LONG)
        strText += L": " + strToken;
    if (!strSource.IsEmpty())
        strText = strSource + L"\n" + strText;
    return strText;
}
