# Two commands: `make run` starts Ordalis on a demo site, `make test` runs every test.
BUILD    ?= build
TYPE     ?= RelWithDebInfo
DEMO     ?= demo-site
JOBS     ?= $(shell nproc)
# The tests run one more at a time than there are jobs: a test waiting on its X server, a child
# process or a timer leaves its core to the next one (two cores ran the suite in a twelfth less time).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 1 )))

.PHONY: deps configure build test run bench clean

deps:
	@.ci/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The tests run with the disk's sync calls made no-ops where eatmydata is installed: they kill
# processes, never the machine, so what the system holds is what a killed station leaves, and the
# many sites the tests create are written without waiting for the disk (looked up when the tests
# start, after the set-up has installed it). The test programs themselves put their sites in memory
# where the machine has room there (tests/support/testtemp.h).
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen $$(command -v eatmydata) ctest --output-on-failure -j $(TEST_JOBS) --timeout 600

run: build
	@[ -d $(DEMO) ] || $(BUILD)/ordalis --create-site $(DEMO) --demo
	@# the label designer's automation classes, which the till's product labels use
	@ORDALIS_HOME=$(abspath $(DEMO)) QT_QPA_PLATFORM=offscreen $(BUILD)/MarloxLbl -RegServer
	$(BUILD)/ordalis --home $(DEMO)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench/bench_*; do [ -f $$b ] && [ -x $$b ] || continue; QT_QPA_PLATFORM=offscreen $$b; done

clean:
	rm -rf $(BUILD)

# Random business days: SEEDS days (default 200) from FIRST_SEED on each screen, the failing seeds printed.
SEEDS      ?= 200
FIRST_SEED ?= 1
.PHONY: ledger-campaign
ledger-campaign: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target test_ledger MorvikST -j $(JOBS)
	@for screen in 1024x768 800x600; do \
	  echo "== ledger campaign on $$screen"; \
	  QT_QPA_PLATFORM=offscreen ORDALIS_TEST_SCREEN=$$screen LEDGER_SEEDS=$(SEEDS) LEDGER_FIRST_SEED=$(FIRST_SEED) \
	    $(BUILD)/tests/test_ledger --gtest_filter='RandomDay.Campaign' 2>&1 | grep -E '^(ledger campaign|  )' ; \
	done

# Starts of the station and its order-terminal program killed at random moments: KILLS runs (default
# 100), each followed by a normal start, an order and its printed ticket.
KILLS ?= 100
.PHONY: startup-kill-campaign
startup-kill-campaign: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target test_orderterminal ordalis MorvikST -j $(JOBS)
	QT_QPA_PLATFORM=offscreen STARTUP_KILLS=$(KILLS) STARTUP_KILL_SEED=$(FIRST_SEED) \
	  $(BUILD)/tests/test_orderterminal --gtest_filter='StartupKills.Campaign'

# A till on a printer that numbers its receipts, stopped twice (at every close stage and after
# every call to the printer, then again anywhere in the restart): every receipt on the paper booked
# once under its number.
.PHONY: till-kill-campaign
till-kill-campaign: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target test_cashdesk -j $(JOBS)
	QT_QPA_PLATFORM=offscreen TILL_KILLS=1 $(BUILD)/tests/test_cashdesk --gtest_filter='SaleClose.EpsonKillCampaign'

# The station-lock tests run RUNS times (default 200) on two cores (CORES) that two spinning loops
# keep busy; the failing runs are counted and their output kept in $(BUILD)/lock-campaign.
RUNS       ?= 200
CORES      ?= 0,1
LOCK_TESTS ?= Semaphore.*:OrderTerminalFlag.*
.PHONY: lock-load-campaign
lock-load-campaign: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target test_core -j $(JOBS)
	tools/lock-load-campaign.sh $(BUILD)/tests/test_core '$(LOCK_TESTS)' $(RUNS) $(CORES) $(BUILD)/lock-campaign
