// Fetching the proxy configuration script: libcurl into a private temporary
// file, read back as text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include <curl/curl.h>
#include <wx/filename.h>
#include <wx/strconv.h>

#include "quillset/officeview/model/OfficeSeams.h"

namespace officeview {

namespace {

// "http" or "https" for an absolute address with a host, else empty.
std::string SchemeOf(const std::string& url) {
  CURLU* handle = curl_url();
  if (!handle) return std::string();
  std::string scheme;
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* part = nullptr;
    char* host = nullptr;
    if (curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host) {
      const std::string s(part);
      if (s == "http" || s == "https") scheme = s;
    }
    curl_free(part);
    curl_free(host);
  }
  curl_url_cleanup(handle);
  return scheme;
}

// The temporary file: created for the user alone, always removed.
class PrivateFile {
 public:
  PrivateFile() {
    wxString folder = wxFileName::GetTempDir();
    m_path = std::string(folder.utf8_str()) + "/qvproxy-XXXXXX";
    m_fd = ::mkstemp(&m_path[0]);
    if (m_fd >= 0) ::fchmod(m_fd, S_IRUSR | S_IWUSR);
  }
  ~PrivateFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (m_fd >= 0) ::unlink(m_path.c_str());
  }
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;
  bool IsOk() const { return m_fd >= 0; }
  int Descriptor() const { return m_fd; }

 private:
  std::string m_path;
  int m_fd = -1;
};

struct Sink {
  int fd = -1;
  long written = 0;
  long limit = 0;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (sink->written + static_cast<long>(bytes) > sink->limit) return 0;  // over the limit: the transfer fails
  size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::write(sink->fd, data + done, bytes - done);
    if (n <= 0) return 0;
    done += static_cast<size_t>(n);
  }
  sink->written += static_cast<long>(bytes);
  return bytes;
}

bool ReadBack(int fd, long size, String& script) {
  std::string bytes(static_cast<size_t>(size), '\0');
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  long done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, &bytes[static_cast<size_t>(done)], static_cast<size_t>(size - done));
    if (n <= 0) return false;
    done += n;
  }
  wxConvAuto conv;
  script = String(wxString(bytes.data(), conv, bytes.size()));
  return size == 0 || !script.empty();
}

}  // namespace

bool FetchProxyScript(const String& url, const ScriptLimits& limits, String& script) {
  script.clear();
  const std::string address(wxString(url).utf8_str());
  const std::string scheme = SchemeOf(address);
  if (scheme.empty() || limits.maxBytes <= 0 || limits.timeoutMs <= 0) return false;
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  PrivateFile file;
  if (!file.IsOk()) return false;
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  Sink sink{file.Descriptor(), 0, limits.maxBytes};
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme.c_str());
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE, limits.maxBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  if (result != CURLE_OK) return false;
  if (!ReadBack(file.Descriptor(), sink.written, script)) {
    script.clear();
    return false;
  }
  return true;
}

}  // namespace officeview
