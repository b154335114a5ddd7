// When a back end with a display shows the frame: at most once a frame
// period, and at the poll after a long run's step exactly when it told the
// step beforehand that it would (Host::seenAtNextPoll).
#pragma once

namespace platform {

class FramePacing {
 public:
  explicit FramePacing(double period) : period_(period) {}

  // The answer to seenAtNextPoll at host time t; the next poll keeps it.
  bool promise(double t) {
    promised_ = due(t);
    asked_ = true;
    return promised_;
  }

  // Whether a poll at time t shows the frame: as promised when a step asked,
  // otherwise when a frame period has passed since the last showing.
  bool pollShows(double t) {
    if (!asked_) return due(t);
    asked_ = false;
    return promised_;
  }

  // Whether a waiting step (the idle step, a pause) at time t shows the
  // frame. A promise not taken by a poll (the run ended before it) lapses.
  bool waitShows(double t) {
    lapse();
    return due(t);
  }
  void lapse() { asked_ = false; }

  bool due(double t) const { return t - lastShow_ >= period_; }
  void shown(double t) { lastShow_ = t; }
  double lastShown() const { return lastShow_; }

 private:
  double period_;
  double lastShow_ = -1;  // host time starts at 0
  bool asked_ = false, promised_ = false;
};

}  // namespace platform
