// Our stand-in for the workflow editor program: it notes its arguments in
// QV_WORKFLOW_LOG and writes the output file (the second argument) as the
// definition (the first) with a line of its own in front.
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (const char* log = std::getenv("QV_WORKFLOW_LOG")) {
    std::ofstream out(log, std::ios::app);
    out << "editor";
    for (int i = 0; i < argc; ++i) out << "\t" << argv[i];
    out << "\n";
  }
  if (argc < 3) return 2;
  std::ifstream in(argv[1]);
  std::string line;
  std::getline(in, line);
  std::ofstream out(argv[2], std::ios::trunc);
  out << "<edited/>" << line << "\n";
  return out ? 0 : 1;
}
