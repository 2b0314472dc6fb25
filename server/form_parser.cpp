/*
 * Turns the body of a request into a Form. parseForm picks the format from the Content-Type: for
 * multipart it takes the boundary with headerParameter and hands over to parseMultipart, otherwise
 * parseUrlEncoded splits the text and decodes each key and value through urlDecode. The scanning
 * works on views of the body, and text is copied into strings of its own for the form. When a
 * parser returns false, the form may already hold the fields read before the error.
 */
#include "server/form_parser.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

namespace gameserver {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Replaces what out held: "%41+b" becomes "A b", as 4 * 16 + 1 is 65. On false, out may be partly
// filled.
bool urlDecode(std::string_view in, std::string& out) {
  out.clear();
  size_t plain = in.find_first_of("%+");
  if (plain == std::string_view::npos) {
    out.assign(in);  // most fields need no decoding
    return true;
  }
  out.reserve(in.size());
  out.append(in.substr(0, plain));
  for (size_t i = plain; i < in.size(); ++i) {
    char c = in[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // With "a%4", i is 1 and the size 3, so the escape is refused before in[i + 2] reads past
      // the end.
      if (i + 2 >= in.size()) return false;
      int hi = hexDigit(in[i + 1]);
      int lo = hexDigit(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && strncasecmp(s.data(), prefix.data(), prefix.size()) == 0;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The value of a ";"-separated parameter such as boundary=... or name="...".
bool headerParameter(std::string_view header, std::string_view key, std::string& out) {
  size_t pos = header.find(';');
  while (pos != std::string_view::npos) {
    std::string_view rest = header.substr(pos + 1);
    size_t next = rest.find(';');
    std::string_view item = trim(rest.substr(0, next));
    size_t eq = item.find('=');
    // The lengths must match too, since the prefix test alone would take "name2" for "name".
    if (eq != std::string_view::npos && trim(item.substr(0, eq)).size() == key.size() &&
        startsWithNoCase(trim(item.substr(0, eq)), key)) {
      std::string_view v = trim(item.substr(eq + 1));
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      out.assign(v);
      return true;
    }
    // next counts from the start of rest, which lies one past pos, hence the extra 1.
    pos = next == std::string_view::npos ? next : pos + 1 + next;
  }
  return false;
}

// Parts between "--boundary" lines, each with its own header; a part's name comes from
// its Content-Disposition.
bool parseMultipart(std::string_view body, const std::string& boundary, Form& form) {
  if (boundary.empty()) return false;
  const std::string dash = "--" + boundary;
  // The line break before a boundary belongs to the delimiter, so it is not stored as part of the
  // value.
  const std::string delimiter = "\r\n" + dash;
  size_t pos = body.find(dash);
  if (pos == std::string_view::npos) return false;
  pos += dash.size();
  for (;;) {
    if (body.substr(pos, 2) == "--") return true;  // the closing delimiter
    if (body.substr(pos, 2) != "\r\n") return false;
    pos += 2;
    size_t headerEnd = body.find("\r\n\r\n", pos);
    if (headerEnd == std::string_view::npos) return false;
    std::string name;
    bool named = false;
    // The last header line ends at headerEnd, which moves line to headerEnd + 2 and stops the loop
    // before the blank line.
    for (size_t line = pos; line < headerEnd + 2;) {
      size_t eol = body.find("\r\n", line);
      std::string_view h = body.substr(line, eol - line);
      if (startsWithNoCase(h, "content-disposition:")) named = headerParameter(h, "name", name);
      line = eol + 2;
    }
    if (!named) return false;
    size_t dataStart = headerEnd + 4;
    size_t dataEnd = body.find(delimiter, dataStart);
    if (dataEnd == std::string_view::npos) return false;
    form.emplace(std::move(name), std::string(body.substr(dataStart, dataEnd - dataStart)));
    pos = dataEnd + delimiter.size();
  }
}

}  // namespace

bool parseUrlEncoded(const std::string& text, Form& form) {
  std::string_view body = text;
  form.reserve(form.size() + static_cast<size_t>(std::count(body.begin(), body.end(), '&')) + 1);
  size_t pos = 0;
  std::string key, value;
  while (pos <= body.size()) {
    size_t amp = body.find('&', pos);
    if (amp == std::string_view::npos) amp = body.size();
    // Empty items are skipped, as between the two separators of "a=1&&b=2".
    if (amp > pos) {
      std::string_view item = body.substr(pos, amp - pos);
      // Only the first "=" splits: "a=b=c" gives a the value "b=c", and a bare "a" is stored with
      // an empty value.
      size_t eq = item.find('=');
      if (!urlDecode(item.substr(0, eq), key)) return false;
      value.clear();
      if (eq != std::string_view::npos && !urlDecode(item.substr(eq + 1), value)) return false;
      form.emplace(std::move(key), std::move(value));  // a repeated key keeps its first value
    }
    pos = amp + 1;
  }
  return true;
}

bool parseForm(const std::string& contentType, const std::string& body, Form& form) {
  if (startsWithNoCase(trim(contentType), "multipart/form-data")) {
    std::string boundary;
    if (!headerParameter(contentType, "boundary", boundary)) return false;
    return parseMultipart(body, boundary, form);
  }
  return parseUrlEncoded(body, form);
}

}  // namespace gameserver
