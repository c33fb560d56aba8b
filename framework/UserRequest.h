// Asynchronous requests of the application processor.
//
// A CUserRequest is created by the processor's transaction operations, carries
// one CDataTransaction as its action data, and is driven by the request-queue
// worker through the server adapter's handlers (CComm): the step handler runs
// when the request is new and whenever a step has finished, the poll handler on
// every pass while it runs, the progress handler after a successful poll. A
// request ends when its overall progress reaches 100 or its result is not 0.
//
// Requests are shared between the processor's table of requests by id and the
// queue lists through CUserRequestPtr handles; releasing the last handle deletes
// the action data and the action ticket. The numeric fields are atomic: the
// queue worker writes them while a submitting thread waits on them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/String.h"

namespace zqn_ap_internal_framework {

class CUserRequest;

// A handler takes the request and returns a result code (0 for success).
typedef std::function<int(CUserRequest&)> RequestHandler;

// Base of the server adapter's data actions: what one client-library call of a
// running step holds (its ticket, result and out fields). Owned by the request
// as its action ticket.
class CDataAction {
 public:
  CDataAction() = default;
  CDataAction(const CDataAction&) = delete;
  CDataAction& operator=(const CDataAction&) = delete;
  virtual ~CDataAction() = default;
};

// Base of the transactions a request carries as its action data. The data
// source is the server name; its UTF-8 form is what goes to the client library.
class CDataTransaction {
 public:
  CDataTransaction() = default;
  CDataTransaction(const CDataTransaction&) = default;
  CDataTransaction& operator=(const CDataTransaction&) = default;
  virtual ~CDataTransaction() = default;

  void SetDataSource(const String& name) {
    dataSource = name;
    dataSourceUtf8 = name.ToStdString();
  }

  String dataSource;
  std::string dataSourceUtf8;
};

// Request states the queue and the adapter use.
enum RequestState : int {
  kRequestNew = 0,
  kRequestStarted = 1,
  kRequestWaiting = 2,  // waiting on a client-library ticket; handled like started
  kRequestFinished = 3,
  kRequestCancelled = 4,
  kRequestFailed = 5,
};

class CUserRequest {
 public:
  CUserRequest() = default;
  CUserRequest(const CUserRequest&) = delete;
  CUserRequest& operator=(const CUserRequest&) = delete;
  virtual ~CUserRequest() = default;

  // 0: request list 0, 1: request list 1. Other kinds are refused by the queue.
  std::atomic<int> queueKind{0};
  // RequestState; step handlers may set other values, which count as started.
  std::atomic<int> state{kRequestNew};
  String typeName;    // the key of the processor's handler table
  String dataSource;  // the server the request concerns

  RequestHandler stepHandler;
  RequestHandler pollHandler;
  RequestHandler progressHandler;
  // Called by the poll handler when a cancelled request is dropped.
  RequestHandler completionHandler;

  std::atomic<int> overallProgress{0};  // percent; the request ends at 100
  std::atomic<int> stepProgress{0};     // percent; the step ends at 100
  std::atomic<int> stepIndex{0};
  std::atomic<int> stepCount{1};
  std::atomic<bool> stepFinished{false};  // set by a step that finished at once
  std::atomic<int> result{0};             // anything but 0 ends the request

  // The running step's data action (the adapter's), and the transaction.
  std::unique_ptr<CDataAction> actionTicket;
  std::unique_ptr<CDataTransaction> actionData;

  void SetActionData(std::unique_ptr<CDataTransaction> data) { actionData = std::move(data); }
  template <class T> T* GetActionData() const { return dynamic_cast<T*>(actionData.get()); }
  template <class T> T* GetActionTicket() const { return dynamic_cast<T*>(actionTicket.get()); }

  bool IsFinished() const { return overallProgress.load() >= 100 || result.load() != 0; }
};

typedef std::shared_ptr<CUserRequest> CUserRequestPtr;

}  // namespace zqn_ap_internal_framework
