#pragma once

namespace qo::script {

// One user of the XML parser, which runs from the start of the first user to the destruction of the last.
class XmlPlatformGuard {
public:
    explicit XmlPlatformGuard(bool startAtOnce = false);
    XmlPlatformGuard(const XmlPlatformGuard&) = delete;
    XmlPlatformGuard& operator=(const XmlPlatformGuard&) = delete;
    ~XmlPlatformGuard() { TerminateXmlPlatform(); }

    // Counts this user once, however often it is called. False, and not counted, when the parser won't start;
    // it then stays unusable until the DLL is loaded anew.
    bool InitXmlPlatform();

private:
    void TerminateXmlPlatform() noexcept;

    bool m_counted = false;
};

// Xerces crashes when it is used before its start, so ask before making a parser.
bool IsXmlPlatformStarted();

}  // namespace qo::script
