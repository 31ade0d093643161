#include "scores/scores_service.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

void close_fd(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

}  // namespace

bool wait_until(const std::function<bool()>& done, Seconds deadline) {
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(deadline);
  while (!done()) {
    if (Clock::now() >= end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string Service_answer::header(const std::string& name) const {
  std::string lower_head = head;
  std::string lower_name = name + ":";
  for (char& c : lower_head) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (char& c : lower_name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const size_t at = lower_head.find("\r\n" + lower_name);
  if (at == std::string::npos) {
    return "";
  }
  const size_t start = at + 2 + lower_name.size();
  const size_t end = head.find("\r\n", start);
  std::string value = head.substr(start, end - start);
  value.erase(0, value.find_first_not_of(' '));
  return value;
}

Service_answer raw_http(int port, const std::string& request, Seconds deadline) {
  Service_answer answer;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) {
      close(fd);
    }
    return answer;
  }
  size_t sent = 0;
  while (sent < request.size()) {
    const ssize_t wrote = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) {
      break;  // the server may answer and close before it has all
    }
    sent += static_cast<size_t>(wrote);
  }
  std::string got;
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(deadline);
  while (Clock::now() < end) {
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, 50) <= 0) {
      continue;
    }
    char piece[65536];
    const ssize_t read = recv(fd, piece, sizeof piece, 0);
    if (read <= 0) {
      break;
    }
    got.append(piece, static_cast<size_t>(read));
    const size_t head_end = got.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      answer.head = got.substr(0, head_end + 2);
      const std::string length = answer.header("Content-Length");
      if (!length.empty() && got.size() >= head_end + 4 + std::stoul(length)) {
        break;  // whole: the connection may stay open
      }
    }
  }
  close(fd);
  const size_t head_end = got.find("\r\n\r\n");
  if (got.rfind("HTTP/1.1 ", 0) != 0 || head_end == std::string::npos) {
    return answer;
  }
  answer.status = std::atoi(got.c_str() + 9);
  answer.head = got.substr(0, head_end + 2);
  answer.body = got.substr(head_end + 4);
  return answer;
}

Scores_service::~Scores_service() {
  if (pid_ > 0 && status_ < 0) {
    kill_now();
  }
  close_fd(out_);
  close_fd(err_);
}

bool Scores_service::start(const std::vector<std::string>& arguments, const std::string& program) {
  if (!launch(arguments, program)) {
    return false;
  }
  static const std::regex address(R"(is at http://127\.0\.0\.1:(\d+)/)");
  const bool up = wait_until(
      [this] {
        drain();
        std::smatch found;
        if (std::regex_search(out_text_, found, address)) {
          port_ = std::stoi(found[1].str());
          return true;
        }
        return exit_status(Seconds(0)) >= 0;
      },
      Seconds(30));
  return up && port_ != 0;
}

bool Scores_service::launch(const std::vector<std::string>& arguments, const std::string& program) {
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    return false;
  }
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    // Leaks are the sanitizer build's own tests' to find; a killed service has some.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
  status_ = -1;
  port_ = 0;
  return pid_ > 0;
}

int Scores_service::run(const std::vector<std::string>& arguments) {
  if (!launch(arguments)) {
    return -1;
  }
  return exit_status();
}

void Scores_service::drain() {
  for (auto [fd, text] : {std::pair<int*, std::string*>{&out_, &out_text_}, {&err_, &err_text_}}) {
    while (*fd >= 0) {
      pollfd waiting{*fd, POLLIN, 0};
      if (poll(&waiting, 1, 0) <= 0) {
        break;
      }
      char piece[4096];
      const ssize_t got = read(*fd, piece, sizeof piece);
      if (got <= 0) {
        close_fd(*fd);
        break;
      }
      text->append(piece, static_cast<size_t>(got));
    }
  }
}

std::string Scores_service::errors() {
  drain();
  return err_text_;
}

std::string Scores_service::output() {
  drain();
  return out_text_;
}

int Scores_service::exit_status(Seconds deadline) {
  if (status_ >= 0 || pid_ <= 0) {
    return status_;
  }
  wait_until(
      [this] {
        drain();
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return status_ >= 0;
      },
      deadline);
  if (status_ >= 0) {
    // What it wrote up to its end.
    wait_until(
        [this] {
          drain();
          return out_ < 0 && err_ < 0;
        },
        Seconds(5));
  }
  return status_;
}

int Scores_service::stop() {
  if (pid_ <= 0 || status_ >= 0) {
    return status_;
  }
  kill(pid_, SIGTERM);
  const int status = exit_status(Seconds(40));
  if (status < 0) {
    kill_now();
    return -1;
  }
  return status;
}

void Scores_service::kill_now() {
  if (pid_ <= 0 || status_ >= 0) {
    return;
  }
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  status_ = 128 + SIGKILL;
}

Service_answer Scores_service::get(const std::string& path) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_connection_timeout(10);
  client.set_read_timeout(20);
  Service_answer answer;
  if (const httplib::Result result = client.Get(path)) {
    answer.status = result->status;
    answer.body = result->body;
    for (const auto& [name, value] : result->headers) {
      answer.head += name + ": " + value + "\r\n";
    }
    answer.head = "\r\n" + answer.head;
  }
  return answer;
}

Service_answer Scores_service::post_flight(const std::string& player, const std::string& bytes) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_connection_timeout(10);
  client.set_read_timeout(20);
  Service_answer answer;
  if (const httplib::Result result = client.Post(("/api/flights?player=" + player).c_str(), bytes,
                                                 "application/octet-stream")) {
    answer.status = result->status;
    answer.body = result->body;
    for (const auto& [name, value] : result->headers) {
      answer.head += name + ": " + value + "\r\n";
    }
    answer.head = "\r\n" + answer.head;
  }
  return answer;
}

std::string Scores_service::final_state(int64_t id, Seconds deadline) const {
  std::string state = "queued";
  wait_until(
      [&] {
        const Service_answer answer = get("/api/flights/" + std::to_string(id));
        if (answer.status == 200) {
          state = nlohmann::json::parse(answer.body).at("state").get<std::string>();
        }
        return state != "queued";
      },
      deadline);
  return state;
}

std::string Scores_service::send_and_wait(const std::string& player, const std::string& bytes,
                                          int64_t& id, Seconds deadline) const {
  const Service_answer sent = post_flight(player, bytes);
  if (sent.status != 202) {
    return "not taken: " + std::to_string(sent.status) + " " + sent.body;
  }
  id = nlohmann::json::parse(sent.body).at("id").get<int64_t>();
  return final_state(id, deadline);
}

std::vector<pid_t> children_of(pid_t parent) {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: the name may hold spaces and parentheses.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) {
      continue;
    }
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent &&
        state != 'Z') {
      children.push_back(std::stoi(name));
    }
  }
  return children;
}
