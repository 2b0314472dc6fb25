// The store's in-app review flow: ask the store for a review ticket, then launch the review
// with it. Both answer later (or at once) through a callback. The desktop and web builds
// have no such flow: StoreReviewService answers every request with an error, so the game
// falls back to opening its store page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"

// A review ticket from the store; empty when there is none.
struct ReviewTicket {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // done(ticket, error): a ticket on success, else an empty ticket and an error code.
  // Returns an id for Cancel; a cancelled request never answers.
  virtual uint64_t RequestReviewFlow(std::function<void(ReviewTicket, const std::string& error)> done) = 0;
  // done(error): empty on success. A ticket is good for one launch.
  virtual uint64_t LaunchReviewFlow(ReviewTicket ticket, std::function<void(const std::string& error)> done) = 0;
  virtual void Cancel(uint64_t request) = 0;
  // Answers whatever has come in (once per frame).
  virtual void Poll() {}
};

// A review flow that answers on the next poll. By default it has no store behind it and
// every request fails with "review flow not available"; tests and a store build choose
// how it answers.
class StoreReviewService : public ReviewService {
 public:
  enum class Answer { Fail, Succeed, Wait };
  Answer ticketAnswer = Answer::Fail;
  Answer launchAnswer = Answer::Fail;
  std::string errorCode = "review flow not available";

  uint64_t RequestReviewFlow(std::function<void(ReviewTicket, const std::string&)> done) override;
  uint64_t LaunchReviewFlow(ReviewTicket ticket, std::function<void(const std::string&)> done) override;
  void Cancel(uint64_t request) override;
  void Poll() override;

  int ticketRequests() const { return ticketRequests_; }
  int launches() const { return launches_; }
  int pendingCount() const { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    uint64_t id;
    bool launch;
    ReviewTicket ticket;
    std::function<void(ReviewTicket, const std::string&)> ticketDone;
    std::function<void(const std::string&)> launchDone;
  };
  std::vector<Pending> pending_;
  uint64_t nextId_ = 1;
  uint64_t nextTicket_ = 1;
  uint64_t usedTicket_ = 0;
  int ticketRequests_ = 0;
  int launches_ = 0;
};

// The engine's hold on the review service: polls it every frame.
class ReviewSystem : public EngineSystem {
 public:
  explicit ReviewSystem(Engine&) {}
  void SetService(std::unique_ptr<ReviewService> service) { service_ = std::move(service); }
  ReviewService& service();
  // The portable service when it is the one in use, else nullptr.
  StoreReviewService* store() { return dynamic_cast<StoreReviewService*>(&service()); }
  void OnUpdate() override;

 private:
  std::unique_ptr<ReviewService> service_;
};
