Feature: Broken
  Scenario: A step before any keyword
    Given one
  hello
