/*
 * Queues review requests and answers them from Poll(), which ReviewSystem runs on each update.
 * Requests and launches share one queue and one id counter, and ticketAnswer and launchAnswer
 * decide at poll time how they end.
 */
#include "platform/review.h"

#include <vector>

uint64_t StoreReviewService::RequestReviewFlow(std::function<void(ReviewTicket, const std::string&)> done) {
  ++ticketRequests_;
  const uint64_t id = nextId_++;
  pending_.push_back({id, false, {}, std::move(done), nullptr});
  return id;
}

uint64_t StoreReviewService::LaunchReviewFlow(ReviewTicket ticket, std::function<void(const std::string&)> done) {
  ++launches_;
  const uint64_t id = nextId_++;
  pending_.push_back({id, true, ticket, nullptr, std::move(done)});
  return id;
}

void StoreReviewService::Cancel(uint64_t request) {
  for (size_t i = 0; i < pending_.size(); ++i)
    if (pending_[i].id == request) {
      // An id that is no longer queued changes nothing.
      pending_.erase(pending_.begin() + static_cast<long>(i));
      return;
    }
}

void StoreReviewService::Poll() {
  // Answers may start new requests: those wait for the next poll.
  std::vector<Pending> now;
  std::vector<Pending> keep;
  for (Pending& p : pending_) {
    const Answer a = p.launch ? launchAnswer : ticketAnswer;
    (a == Answer::Wait ? keep : now).push_back(std::move(p));
  }
  // Put back before the callbacks run, since they may add to pending_.
  pending_ = std::move(keep);
  for (Pending& p : now) {
    const bool ok = (p.launch ? launchAnswer : ticketAnswer) == Answer::Succeed;
    if (p.launch) {
      // A ticket is good once, and only one the store gave out.
      const bool good = ok && p.ticket && p.ticket.id != usedTicket_ && p.ticket.id < nextTicket_;
      if (good) usedTicket_ = p.ticket.id;
      // Empty on success, "invalid ticket" when the store would accept but the ticket is refused,
      // errorCode otherwise.
      if (p.launchDone) p.launchDone(good ? std::string() : (ok ? std::string("invalid ticket") : errorCode));
    } else if (p.ticketDone) {
      // Ticket numbers start at 1, as 0 means no ticket; a failure uses none up.
      p.ticketDone(ok ? ReviewTicket{nextTicket_++} : ReviewTicket{}, ok ? std::string() : errorCode);
    }
  }
}

ReviewService& ReviewSystem::service() {
  // Created on first use, unless SetService supplied one.
  if (!service_) service_ = std::make_unique<StoreReviewService>();
  return *service_;
}

void ReviewSystem::OnUpdate() {
  if (service_) service_->Poll();
}
